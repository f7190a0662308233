/*
 * Puts the routed child into the application shell and keeps the shell's roles, location, names
 * and failure notice current. Router changes arrive through followLocation() and sign-in changes
 * through the watch on the authentication service; both end in refresh(), which passes the shell a
 * complete set of inputs. The stored settings and branch are read once, at construction, and fill
 * in for what the session does not supply.
 */
#include "app/modules/app/view/app_page.h"

#include "app/modules/app/view/desktop_update_prompt.h"
#include "app/modules/app/view/switch_branch.h"
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/local_storage/storage.h"
#include "app_ui/src/sreens/root_ui/ui_root_app.h"
#include "configuration/src/environment.h"
#include "platform/provider.h"
#include "platform/router/router.h"

#include <QPointer>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// The first name that is there, else "": the session's before the stored one.
QString firstPresent(std::initializer_list<std::optional<QString>> candidates) {
  // Present is enough: an empty string in the session wins over a stored name.
  for (const auto& candidate : candidates)
    if (candidate) return *candidate;
  return {};
}

// The branch, its business and the field itself can each be missing; all three cases give nullopt,
// so firstPresent() moves on to the stored value.
std::optional<QString> businessName(const std::optional<Branch>& branch) {
  return branch && branch->business ? branch->business->name : std::nullopt;
}

std::optional<QString> businessType(const std::optional<Branch>& branch) {
  return branch && branch->business ? branch->business->type : std::nullopt;
}

std::optional<QString> businessLogo(const std::optional<Branch>& branch) {
  return branch && branch->business ? branch->business->businessLogo : std::nullopt;
}

std::optional<QString> branchName(const std::optional<Branch>& branch) {
  return branch ? branch->name : std::nullopt;
}

}  // namespace

AppPage::AppPage(ProviderContainer& container, platform::Router& router, QWidget* child, const QString& location,
                 QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("AppPage"));
  // Without an open store both local copies stay empty, and roles and names come from the session
  // alone.
  if (LocalStorage::instance().isInitialized()) {
    const NoSQLDb& store = LocalStorage::instance().nosql();
    localUserSettings_ = store.userSettings();
    localBranch_ = store.branch();
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Destinations replace the location rather than stacking on it.
  shell_ = new UIRootApp(
      child,
      [router = QPointer<platform::Router>(&router)](const QString& page) {
        // The guarded pointer turns a click into nothing if the router has been destroyed before
        // the shell.
        if (router) router->go(page);
      },
      [this] { return new SwitchBranch(container_); }, this);
  layout->addWidget(shell_);
  new DesktopUpdatePrompt(container_, this);  // floats over the shell

  // Connected only now because the handlers end in refresh(), which needs shell_ to exist.
  connect(&router, &platform::Router::locationChanged, this, &AppPage::followLocation);
  container_.watch(authenticationServiceProvider, this, [this] { refresh(); });
  // The signal reports later changes, so the starting location is applied by hand.
  followLocation(location);
}

void AppPage::followLocation(const QString& location) {
  // Drops the query: "/stock?page=2" becomes "/stock".
  location_ = location.section(QLatin1Char('?'), 0, 0);
  QString origin = AppConfig::instance().webOriginRoot;
  // The slash is taken off the origin so that the path keeps its own: removing "origin/" from
  // "origin/stock" would leave "stock" instead of "/stock".
  if (origin.endsWith(QLatin1Char('/'))) origin.chop(1);
  if (!origin.isEmpty()) location_.remove(origin);
  refresh();
}

void AppPage::refresh() {
  // A copy, held for the whole method, because the session pointer below points into it.
  const AuthState state = container_.read(authenticationServiceProvider)->state();
  const AuthData* session = state.dataOrNull();
  const std::optional<Branch> sessionBranch = session ? std::optional<Branch>(session->branch) : std::nullopt;

  QStringList roles;
  // A session's roles are taken whole, even when the list is empty; the stored ones count only
  // without a session.
  if (session) {
    roles = session->userSettings.roles;
  } else if (localUserSettings_) {
    roles = localUserSettings_->roles;
  }
  // Unlike the roles, each name falls back on its own: a session branch with a name but no logo is
  // shown with the stored logo.
  const RootBusinessNames names{
      .branchName = firstPresent({branchName(sessionBranch), branchName(localBranch_)}),
      .businessName = firstPresent({businessName(sessionBranch), businessName(localBranch_)}),
      .businessType = firstPresent({businessType(sessionBranch), businessType(localBranch_)}),
      .logoUrl = firstPresent({businessLogo(sessionBranch), businessLogo(localBranch_)}),
  };
  shell_->setInputs(roles, location_, names);
  // The stored session could not be signed in again (no connection, a server fault): every screen
  // here waits for it, so say why and let the user try again now rather than at the next attempt.
  shell_->setFailure(state.hasError() ? state.errorMessage() : QString(),
                     [&container = container_] { container.read(authenticationServiceProvider)->retrySignIn(); });
}

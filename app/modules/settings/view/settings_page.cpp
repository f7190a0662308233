/*
 * Creates the settings screen once and gives it a fresh set of inputs at each change of the
 * session or of the settings. The profile texts come from the session, with the locally stored
 * user as the fallback. The callbacks for logging out, the theme and the paper look their service
 * up in the container when they run, so they do not keep hold of a notifier that has since been
 * replaced.
 */
#include "app/modules/settings/view/settings_page.h"

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/local_storage/storage.h"
#include "app/modules/sales_outbox/model/unsent_sales_question.h"
#include "app/modules/sales_outbox/service/sales_outbox_notifier.h"
#include "app/modules/settings/service/settings_service.h"
#include "app_ui/src/sreens/settings_ui/ui_settings_page.h"
#include "configuration/src/environment.h"
#include "configuration/src/roles_utils.h"
#include "configuration/src/utils.h"
#include "platform/launch.h"
#include "platform/provider.h"

#include <QVBoxLayout>

namespace {

// The session's text, or the stored user's when the session has none.
QString either(const QString& fromSession, const QString& stored) { return fromSession.isEmpty() ? stored : fromSession; }

}  // namespace

SettingsPage::SettingsPage(ProviderContainer& container, SettingsNavigation navigation, QWidget* parent)
    : QWidget(parent), container_(container), navigation_(std::move(navigation)) {
  setObjectName(QStringLiteral("SettingsPage"));
  // Starts with default inputs; the real ones are set at the end of the constructor, once the
  // layout and both watches are in place.
  screen_ = new UISettingsPage({}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(screen_);
  container_.watch(authenticationServiceProvider, this, [this] { screen_->setInputs(inputs()); });
  container_.watch(settingsServiceProvider, this, [this] { screen_->setInputs(inputs()); });
  screen_->setInputs(inputs());
}

UISettingsPageInputs SettingsPage::inputs() {
  const AuthData* session = container_.read(authenticationServiceProvider)->state().dataOrNull();
  const SelvarinexUser stored = LocalStorage::instance().nosql().user().value_or(SelvarinexUser{});
  // A named local, so that `user` has an object to refer to until the return when there is no
  // session.
  const SelvarinexUser none;
  const SelvarinexUser& user = session ? session->user : none;
  ProviderContainer* container = &container_;
  // Makes one callback per location. Each holds its own copy of the push function, so it needs
  // nothing from the page, and does nothing if that function is empty.
  const auto push = [push = navigation_.push](const QString& location) {
    return [push, location] {
      if (push) push(location);
    };
  };
  // The site's address is read on the click and the page appended to it as it stands, so the page
  // needs its leading slash.
  const auto openSite = [](const QString& page) {
    return [page] { launchWeb(AppConfig::instance().marketingSite + page); };
  };
  // Each profile text falls back by itself: a session with a first name but no last name is shown
  // with the stored last name.
  return {
      .email = either(user.email, stored.email),
      .fullName = either(user.firstName, stored.firstName) + QLatin1Char(' ') + either(user.lastName, stored.lastName),
      .phone = either(user.phone, stored.phone),
      .showBusinessActions = session && showBusinessActions(session->userSettings.roles),
      .onLogOut = [container] { platform::launch(container->read(authenticationServiceProvider)->logout(), "log out"); },
      // Unsent sales wait in the outbox for this user's next session; say so before it ends.
      .logOutQuestion = [container] {
        // Counted when the question is asked, because this page does not watch the outbox and a
        // number taken earlier could be out of date.
        const int waiting = container->read(salesOutboxServiceProvider)->state().waiting();
        return waiting > 0 ? unsentSalesQuestion(waiting) : QString();
      },
      .onEditProfile = push(QStringLiteral("/settings/edit_profile")),
      .onManageStaff = push(QStringLiteral("/staff")),
      .onEditBusiness = push(QStringLiteral("/settings/edit_business")),
      .onTerms = openSite(QStringLiteral("/terms-and-conditions")),
      .onPrivacy = openSite(QStringLiteral("/privacy")),
      .onSwitchTheme = [container] { container->read(settingsServiceProvider)->switchTheme(); },
      .receiptPapers = {receiptPaperName(ReceiptPaper::roll58), receiptPaperName(ReceiptPaper::roll80),
                        receiptPaperName(ReceiptPaper::a4)},
      .receiptPaper = receiptPaperName(container_.read(settingsServiceProvider)->state().receiptPaper),
      .onReceiptPaper =
          [container](const QString& name) {
            // A name that matches no paper is ignored and the current paper stays.
            if (const auto paper = receiptPaperNamed(name)) container->read(settingsServiceProvider)->setReceiptPaper(*paper);
          },
      .onSendFeedback = navigation_.sendFeedback,
  };
}

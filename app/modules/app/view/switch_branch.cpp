/*
 * Joins two sources into one screen: the list of branches and the session, which tells the current
 * one. Both are watched, so either changing runs refresh(), which passes the screen both values
 * together.
 */
#include "app/modules/app/view/switch_branch.h"

#include "app/modules/app/service/branch_notifier.h"
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/root_ui/ui_switch_branch.h"

#include <QVBoxLayout>

SwitchBranch::SwitchBranch(ProviderContainer& container, QWidget* parent) : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("SwitchBranch"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  screen_ = new UISwitchBranch(
      [this](const Branch& branch) {
        // This only changes the session; the mark on the current branch follows through the watch
        // on the authentication service.
        container_.read(authenticationServiceProvider)->changeBranch(branch);
        closeAdialog(this);
      },
      [this] { container_.invalidate(branchesServiceProvider); }, this);
  layout->addWidget(screen_);
  container_.watch(branchesServiceProvider, this, [this] { refresh(); });
  container_.watch(authenticationServiceProvider, this, [this] { refresh(); });
  refresh();
}

void SwitchBranch::refresh() {
  // Held as a local copy because `current` points into it and is used below; without a session the
  // screen gets no current branch.
  const AuthState session = container_.read(authenticationServiceProvider)->state();
  const AuthData* current = session.dataOrNull();
  screen_->setInputs(container_.read(branchesServiceProvider)->state(),
                     current ? std::optional<qint64>(current->branch.id) : std::nullopt);
}

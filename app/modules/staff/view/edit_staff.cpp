/*
 * Waits for both the branches and the role catalogue, then builds the edit form for one staff
 * member. A change in either provider runs refresh, which picks the loading view, the failure view
 * or the form. The member is copied into the page at construction, and the edited one comes back
 * through save to the staff service. Callbacks that leave the page hold the router by QPointer,
 * since they may run after it has gone.
 */
#include "app/modules/staff/view/edit_staff.h"

#include "app/modules/app/service/branch_notifier.h"
#include "app/modules/app/view/reported_action.h"
#include "app/modules/app/view/screen_stack.h"
#include "app/modules/staff/service/roles_service.h"
#include "app/modules/staff/service/staff_service.h"
#include "app/modules/staff/view/staff_choices.h"
#include "app_ui/src/sreens/staff_ui/edit_staff_ui.h"
#include "platform/launch.h"
#include "platform/provider.h"
#include "platform/router/router.h"

#include <QPointer>

namespace {
const QString kChoicesFailed = QStringLiteral("Unable to load the branches and roles");
}

EditStaff::EditStaff(ProviderContainer& container, Staff staff, platform::Router& router, QWidget* parent)
    : QWidget(parent), container_(container), staff_(std::move(staff)), router_(router) {
  setObjectName(QStringLiteral("EditStaff"));
  stack_ = new ScreenStack(this, kChoicesFailed, [this] { retryFailedStaffChoices(container_); }, QStringLiteral("RetryEditStaff"), true);
  QPointer<platform::Router> guarded(&router_);
  stack_->addBackWhileNoScreen([guarded] {
    if (guarded) guarded->pop();
  }, QStringLiteral("EditStaffWaitingBack"));
  container_.watch(branchesServiceProvider, this, [this] { refresh(); });
  container_.watch(rolesServiceProvider, this, [this] { refresh(); });
  refresh();
}

QWidget* EditStaff::shown() const { return stack_->currentWidget(); }

void EditStaff::refresh() {
  const BranchesState& branches = container_.read(branchesServiceProvider)->state();
  const AsyncValue<RoleList> roles = container_.read(rolesServiceProvider);
  // Loading is tested first, so a failure appears only when neither fetch is running: with the
  // branches failed and the roles on their way, the loading view stays.
  if (branches.isLoading() || roles.isLoading()) {
    stack_->showLoading();
  } else if (!branches.hasData() || !roles.hasData()) {
    // When both have failed, the error of the branches is the one shown.
    stack_->showFailed(branches.hasError() ? branches.errorPtr() : roles.errorPtr());
  } else if (screen_) {
    stack_->setCurrentWidget(screen_);  // made once: its fields keep what was typed
  } else {
    QPointer<platform::Router> router(&router_);
    const BranchList& list = *branches.dataOrNull();
    // The lists are handed over this one time; later refreshes bring the same form back without
    // giving it new ones.
    screen_ = new UIEditSaff(staff_,
                             {.branches = QList<Branch>(list.begin(), list.end()),
                              .roles = *roles.dataOrNull(),
                              .onSave = [this](const Staff& edited) { save(edited); },
                              .onBack = [router] {
                                if (router) router->pop();
                              }},
                             stack_);
    stack_->addWidget(screen_);
    stack_->setCurrentWidget(screen_);
  }
}

void EditStaff::save(const Staff& staff) {
  QPointer<platform::Router> router(&router_);
  // The service is looked up at the moment of saving, as a new session value brings a new
  // notifier.
  runReportedAction(this, container_.read(staffServiceProvider)->updateStaff(staff), QStringLiteral("Staff updated"),
                    QStringLiteral("Unable to update staff"), [router] {
                      if (router) router->pop();
                    });
}

/*
 * Shows the staff list as one of three views picked from the staff provider's state, and wires the
 * list's buttons to the router and the notifiers. A change in the staff, branches or roles
 * providers leads to refresh(), which reads the state afresh and gives the stack new inputs. The
 * add form is pushed on the router rather than kept here, so its callbacks hold guarded pointers
 * to the router and to the form instead of relying on this page.
 */
#include "app/modules/staff/view/staff_page.h"

#include "app/modules/app/service/branch_notifier.h"
#include "app/modules/app/view/failure_toast.h"
#include "app/modules/app/view/reported_action.h"
#include "app/modules/app/view/screen_stack.h"
#include "app/modules/staff/service/roles_service.h"
#include "app/modules/staff/service/staff_service.h"
#include "app/modules/staff/view/staff_choices.h"
#include "app/modules/staff/view/staff_routes.h"
#include "app_ui/src/sreens/staff_ui/ui_add_staff.h"
#include "app_ui/src/sreens/staff_ui/ui_staff_page.h"
#include "platform/launch.h"
#include "platform/provider.h"
#include "platform/router/router.h"

#include <QPointer>

namespace {
const QString kStaffFailed = QStringLiteral("Unable to load staff");

// A refresh the user asked for says when it failed; the list shown stays.
QCoro::Task<> refetchStaff(std::shared_ptr<StaffNotifier> staff, QPointer<QWidget> page) {
  // The shared pointer taken by value keeps the notifier alive while the fetch is suspended. The
  // page may be destroyed meanwhile, hence the test of its QPointer before the toast.
  try {
    co_await staff->init();
  } catch (...) {
    if (page) showFailureToast(page, kStaffFailed, std::current_exception());
  }
}
}  // namespace

StaffPage::StaffPage(ProviderContainer& container, platform::Router& router, QWidget* parent)
    : QWidget(parent), container_(container), router_(router) {
  setObjectName(QStringLiteral("StaffPage"));
  // Made before the watches and the closing refresh(), which dereferences the stack at once.
  stack_ = new ScreenStack(this, kStaffFailed, [this] { refetch(); }, QStringLiteral("RetryStaff"), true);
  stack_->addBackWhileNoScreen([this] { leaveStaffScreen(router_); }, QStringLiteral("StaffPageWaitingBack"));
  container_.watch(staffServiceProvider, this, [this] { refresh(); });
  // Branches and roles do not change the list itself, but inputs() derives addDisabled from them,
  // so their arrival must refresh the screen too.
  container_.watch(branchesServiceProvider, this, [this] { refresh(); });
  container_.watch(rolesServiceProvider, this, [this] { refresh(); });
  refresh();
}

QWidget* StaffPage::shown() const { return stack_->currentWidget(); }

void StaffPage::refresh() {
  const AsyncValue<StaffList>& staff = container_.read(staffServiceProvider)->state().staff;
  // Data is tested before the error, so a state that has data shows the list whatever else it
  // carries.
  if (staff.hasData()) {
    stack_->showScreen(screen_, inputs());
  } else if (staff.hasError()) {
    stack_->showFailed(staff.errorPtr());
  } else {
    stack_->showLoading();
  }
}

UIStaffPageInputs StaffPage::inputs() {
  const bool branchesIn = container_.read(branchesServiceProvider)->state().hasData();
  const bool rolesIn = container_.read(rolesServiceProvider).hasData();
  QPointer<platform::Router> router(&router_);
  // Dereferences the staff data unchecked: call this only once hasData() holds, as refresh() does.
  return {
      .staff = *container_.read(staffServiceProvider)->state().staff.dataOrNull(),
      .onOpen = [router](qint64 id) {
        if (router) router->pushNamed(kStaffDetailsRoute, {{QStringLiteral("sid"), QString::number(id)}});
      },
      .onAdd = [this] { openAdd(); },
      .addDisabled = !branchesIn || !rolesIn,
      .onRefresh = [this] { refetch(); },
      .onBack = [router] {
        if (router) leaveStaffScreen(*router);
      },
  };
}

void StaffPage::openAdd() {
  const BranchList* branches = container_.read(branchesServiceProvider)->state().dataOrNull();
  const AsyncValue<RoleList> roles = container_.read(rolesServiceProvider);
  // The button's state dates from the last refresh, so both lists are tested again at the moment
  // of opening.
  if (!branches || !roles.hasData()) return;
  QPointer<platform::Router> router(&router_);
  ProviderContainer* container = &container_;
  // Created with empty inputs first, because onSave needs a pointer to the screen it belongs to.
  auto* screen = new UIAddStaff({});
  QPointer<UIAddStaff> guarded(screen);
  screen->setInputs({
      .onSave = [container, router, guarded](const Staff& staff) {
        if (!guarded) return;
        // Closes the add screen on success; on failure it stays with its input.
        runReportedAction(guarded, container->read(staffServiceProvider)->addStaff(staff),
                          QStringLiteral("Staff added"), QStringLiteral("Unable to add staff"), [router, guarded] {
                            // Without the test of the form, a save finishing after the user had
                            // closed it would pop whichever screen is then on top.
                            if (router && guarded) router->pop();
                          });
      },
      .onClose = [router] {
        if (router) router->pop();
      },
      .branches = QList<Branch>(branches->begin(), branches->end()),
      .roles = *roles.dataOrNull(),
  });
  router_.pushPage(screen);
}

void StaffPage::refetch() {
  platform::launch(refetchStaff(container_.read(staffServiceProvider), this), "staff refresh");
  retryFailedStaffChoices(container_);
}

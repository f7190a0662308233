/*
 * Shows one staff member, looked up by id in the staff service's list each time that service
 * publishes. Only the id is kept here, so an edited member appears with the next fetched list.
 * Editing pushes an EditStaff page onto the router, while deleting goes through the staff service
 * with leaving the screen as its follow-up.
 */
#include "app/modules/staff/view/staff_details.h"

#include "app/modules/app/view/reported_action.h"
#include "app/modules/app/view/screen_stack.h"
#include "app/modules/staff/service/staff_service.h"
#include "app/modules/staff/view/edit_staff.h"
#include "app/modules/staff/view/staff_routes.h"
#include "app_ui/src/sreens/staff_ui/ui_staff_details.h"
#include "platform/launch.h"
#include "platform/provider.h"
#include "platform/router/router.h"

#include <QPointer>

#include <algorithm>

StaffDetails::StaffDetails(ProviderContainer& container, qint64 sid, platform::Router& router, QWidget* parent)
    : QWidget(parent), container_(container), sid_(sid), router_(router) {
  setObjectName(QStringLiteral("StaffDetails"));
  // The retry reads the service when pressed, because a new session value replaces the notifier.
  stack_ = new ScreenStack(
      this, QStringLiteral("Unable to load staff"),
      [this] { platform::launch(container_.read(staffServiceProvider)->init(), "staff retry"); },
      QStringLiteral("RetryStaffDetails"), true);
  stack_->addBackWhileNoScreen([this] { leaveStaffScreen(router_); }, QStringLiteral("StaffDetailsWaitingBack"));
  container_.watch(staffServiceProvider, this, [this] { refresh(); });
  refresh();
}

QWidget* StaffDetails::shown() const { return stack_->currentWidget(); }

void StaffDetails::refresh() {
  const AsyncValue<StaffList>& staff = container_.read(staffServiceProvider)->state().staff;
  // Data is tested before the error, so a list in hand is what the page shows, even an empty one.
  if (const StaffList* list = staff.dataOrNull()) {
    // An id that is not in the list, as after a delete, is no error: with members 4 and 7 and sid_
    // 9 the search reaches end() and the screen gets nullopt.
    const auto member = std::find_if(list->begin(), list->end(), [this](const Staff& m) { return m.id == sid_; });
    stack_->showScreen(screen_, inputs(member == list->end() ? std::nullopt : std::optional<Staff>(*member)));
  } else if (staff.hasError()) {
    stack_->showFailed(staff.errorPtr());
  } else {
    stack_->showLoading();
  }
}

UIStaffDetailsInputs StaffDetails::inputs(std::optional<Staff> member) {
  QPointer<platform::Router> router(&router_);
  return {
      .staff = std::move(member),
      .onEdit = [this](const Staff& m) { openEdit(m); },
      .onDelete = [this](const Staff& m) { remove(m); },
      .onBack = [router] {
        if (router) leaveStaffScreen(*router);
      },
  };
}

// EditStaff takes the member by value, so a list fetched during the edit does not change what is
// being edited.
void StaffDetails::openEdit(const Staff& member) { router_.pushPage(new EditStaff(container_, member, router_)); }

void StaffDetails::remove(const Staff& member) {
  // The request may finish after the router has gone, and the guard then makes the follow-up do
  // nothing.
  QPointer<platform::Router> router(&router_);
  runReportedAction(this, container_.read(staffServiceProvider)->deleteStaff(member), QStringLiteral("Staff deleted"),
                    QStringLiteral("Unable to delete staff"), [router] {
                      if (router) leaveStaffScreen(*router);
                    });
}

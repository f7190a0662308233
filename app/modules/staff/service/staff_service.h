#pragma once
// The business's staff: the list, and creating, editing and deleting a member
// on the backend. The backend decides who may do what; a refusal is thrown with
// its reason for the screens to show. Recreated with every session value, so
// every session sees its own business's staff.

#include <qcoro/qcorotask.h>

#include <QString>
#include <optional>

#include "app/modules/authentication/service/session_service.h"
#include "app/modules/networking/apis/list_fetch.h"
#include "app/modules/staff/model/staff_state.h"
#include "configuration/src/staff/staff_data.h"
#include "platform/notifier.h"
#include "platform/provider.h"

// The analytics event handed over once a staff member has been created.
inline const QString kAddStaffEvent = QStringLiteral("Add Staff");

class StaffNotifier : public Notifier<StaffState>, public SessionService {
  Q_OBJECT
 public:
  // Starts `init` at once when there is a session; without one the list stays
  // loading.
  StaffNotifier(Ref ref, std::optional<AuthData> authData);

  // GET "/users/staff/all" into the list, in the order received. Never shows
  // loading again: a refresh keeps the list until the new one arrives. A
  // failure leaves a list already shown as it is (a failed first fetch becomes
  // the error value) and is thrown.
  QCoro::Task<> init();

  // POST "/users/staff/create", then the analytics event, then starts `init`
  // without waiting. A member without a branch throws IncompleteStaffError and
  // nothing is sent.
  QCoro::Task<> addStaff(Staff staff);
  // POST "/users/staff/edit/<id>", then starts `init` without waiting.
  QCoro::Task<> updateStaff(Staff staff);
  // DELETE "/users/staff/delete/<id>", then starts `init` without waiting.
  QCoro::Task<> deleteStaff(Staff staff);
  // A refused or failed change throws the API client's exception before
  // anything else happens.

 private:
  AnswerOrder m_answers;
};

inline const Provider<StaffNotifier> staffServiceProvider{
    "staffServiceProvider", [](Ref& ref) { return std::make_shared<StaffNotifier>(ref, watchSession(ref)); }};

/*
 * Loads the staff list and sends each change to the backend as a request of its own. The three
 * changes follow one path: throw without a session, copy what the request needs into locals, await
 * the answer, then start init so that the list comes from the backend instead of being patched
 * here. The notifier can be destroyed during a request, so a guard is checked before its members
 * are used again.
 */
#include "app/modules/staff/service/staff_service.h"

#include <QVariantMap>

#include "app/modules/app/service/mixpanel_notifier.h"
#include "platform/launch.h"
#include "platform/lifetime.h"

StaffNotifier::StaffNotifier(Ref ref, std::optional<AuthData> authData)
    : Notifier<StaffState>(StaffState::loading()), SessionService(std::move(ref), std::move(authData)) {
  if (hasSession()) platform::launch(init(), "staff");
}

QCoro::Task<> StaffNotifier::init() {
  if (!hasSession()) throw UnauthorisedException(QStringLiteral("No session"));
  // All fetches of this notifier share m_answers, as init can be started again while an earlier
  // fetch is still waiting.
  co_await fetchList(static_cast<Notifier<StaffState>*>(this), &StaffState::staff, &m_answers, api,
                     QStringLiteral("/users/staff/all"), token(), &Staff::listFromAnswer);
}

QCoro::Task<> StaffNotifier::addStaff(Staff staff) {
  if (!hasSession()) throw UnauthorisedException(QStringLiteral("No session"));
  auto self = platform::alive(this);
  const QString path = QStringLiteral("/users/staff/create");
  const Json body = staff.createBody();  // throws before anything is sent
  const QString accessToken = token();
  // A copy in the coroutine's frame, so the request does not lean on a member of a notifier that
  // may go away.
  const ApiProvider client = api;
  co_await client.post(path, body, accessToken);
  if (!self) co_return;
  const QVariantMap properties{{QStringLiteral("userjobtype"), roleNames(staff.roles)}};
  ref.read(mixpanelServiceProvider)->track(kAddStaffEvent, properties);
  platform::launch(init(), "staff after a member was added");
}

QCoro::Task<> StaffNotifier::updateStaff(Staff staff) {
  if (!hasSession()) throw UnauthorisedException(QStringLiteral("No session"));
  const QString path = QStringLiteral("/users/staff/edit/%1").arg(staff.id);
  const Json body = staff.updateBody();
  const QString accessToken = token();
  const ApiProvider client = api;
  // Taken before the await, because afterwards `this` may no longer exist to make a guard from.
  auto self = platform::alive(this);
  co_await client.post(path, body, accessToken);
  if (self) platform::launch(init(), "staff after a member was edited");
}

QCoro::Task<> StaffNotifier::deleteStaff(Staff staff) {
  if (!hasSession()) throw UnauthorisedException(QStringLiteral("No session"));
  const QString path = QStringLiteral("/users/staff/delete/%1").arg(staff.id);
  const QString accessToken = token();
  const ApiProvider client = api;
  auto self = platform::alive(this);
  co_await client.del(path, accessToken);
  if (self) platform::launch(init(), "staff after a member was deleted");
}

#pragma once
// The orders of the signed-in business, and the changes of their status. A pharmacy sees the orders
// its branch placed ("/orders/myorders"), any other business the orders placed with it ("/orders").
// Every change is sent, then the whole list is fetched again; the list is never edited locally.
// Recreated with every session value, so a branch switch shows that branch's orders.

#include "app/modules/authentication/service/session_service.h"
#include "app/modules/orders/model/orders_service_state.h"
#include "platform/notifier.h"
#include "platform/provider.h"

#include <QString>

#include <qcoro/qcorotask.h>

class OrdersServiceNotifier : public Notifier<OrderService>, public SessionService {
  Q_OBJECT
 public:
  // Starts `init` at once when there is a session; without one the orders stay loading.
  OrdersServiceNotifier(Ref ref, std::optional<AuthData> authData);

  // The "type" of the current branch's business; none without a session or business.
  std::optional<QString> businessType() const;

  // Fetches the list (the backend's newest page, held newest first). Does not show loading first: a
  // refresh keeps the old list until the new one arrives. A failed fetch leaves orders already shown
  // as they are; a failed first fetch becomes the error value (the page offers a retry). Throws then.
  QCoro::Task<> init();

  // PUT "/orders/<oid>" with `body`, then `init`. Shows loading meanwhile; on failure the list shown
  // before comes back (rather than loading forever) and the failure is thrown for the page to report.
  QCoro::Task<> updateOrderStatus(qint64 oid, Json body);
  // GET `path` (answering returned lines), then `init`; loading and failure as updateOrderStatus.
  QCoro::Task<> updateOrderget(QString path);
  // POST `path` with no body (answering a modified order), its answer written to the debug log; then
  // starts `init` without waiting for it. The list stays on screen meanwhile.
  QCoro::Task<> updateOrderpost(QString path);

 private:
  // Shows loading while `change` runs, then fetches the list; puts back the state shown before when
  // either fails.
  QCoro::Task<> changeThenRefresh(QCoro::Task<Json> change);
};

inline const Provider<OrdersServiceNotifier> ordersServiceProvider{"ordersServiceProvider", [](Ref& ref) {
  return std::make_shared<OrdersServiceNotifier>(ref, watchSession(ref));
}};

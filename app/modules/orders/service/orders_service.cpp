#include "app/modules/orders/service/orders_service.h"

#include "app/modules/networking/apis/list_answer.h"
#include "platform/launch.h"
#include "platform/lifetime.h"

#include <algorithm>

namespace {
// The backend answers oldest first; the list shows the newest first. Turned round where it is
// converted (off the window's thread for long answers): for 100,000 orders the turn alone is a frame.
std::vector<DataOrderItem> newestFirst(const QByteArray& answer) {
  std::vector<DataOrderItem> orders = DataOrderItem::listFromAnswer(answer);
  std::reverse(orders.begin(), orders.end());
  return orders;
}
}  // namespace

OrdersServiceNotifier::OrdersServiceNotifier(Ref ref, std::optional<AuthData> authData)
    : Notifier<OrderService>(OrderService::loading()), SessionService(std::move(ref), std::move(authData)) {
  if (hasSession()) platform::launch(init(), "orders");
}

std::optional<QString> OrdersServiceNotifier::businessType() const {
  if (!authData || !authData->branch.business) return std::nullopt;
  return authData->branch.business->type;
}

QCoro::Task<> OrdersServiceNotifier::init() {
  if (!hasSession()) throw UnauthorisedException(QStringLiteral("No session"));
  auto self = platform::alive(this);
  const QString path = businessType() == QStringLiteral("PHARMACY") ? QStringLiteral("/orders/myorders")
                                                                      : QStringLiteral("/orders");
  const QString accessToken = token();
  const ApiProvider client = api;
  try {
    QByteArray answer = co_await client.getBody(path, accessToken);
    if (!self) co_return;
    std::vector<DataOrderItem> orders = co_await convertListAnswer(std::move(answer), &newestFirst);
    if (!self) co_return;
    setState(state().copyWith(AsyncValue<OrderList>::data(OrderList(std::move(orders)))));
  } catch (...) {
    if (self && !state().orders.hasData())
      setState(state().copyWith(AsyncValue<OrderList>::error(std::current_exception())));
    throw;
  }
}

QCoro::Task<> OrdersServiceNotifier::changeThenRefresh(QCoro::Task<Json> change) {
  auto self = platform::alive(this);
  const OrderService before = state();
  setState(state().copyWith(AsyncValue<OrderList>::loading()));
  try {
    co_await std::move(change);
    if (!self) co_return;
    co_await init();
  } catch (...) {
    // A failed change (or fetch after it) shows the list as it was and says why, instead of loading
    // forever; a list that another fetch brought meanwhile stays.
    if (self && !state().orders.hasData()) setState(before);
    throw;
  }
}

QCoro::Task<> OrdersServiceNotifier::updateOrderStatus(qint64 oid, Json body) {
  const QString path = QStringLiteral("/orders/%1").arg(oid);
  co_await changeThenRefresh(api.put(path, body, token()));
}

QCoro::Task<> OrdersServiceNotifier::updateOrderget(QString path) {
  co_await changeThenRefresh(api.get(path, token()));
}

QCoro::Task<> OrdersServiceNotifier::updateOrderpost(QString path) {
  auto self = platform::alive(this);
  const ApiProvider client = api;
  co_await client.post(path, std::nullopt, token(), true);
  if (self) platform::launch(init(), "orders after a modified order was answered");
}

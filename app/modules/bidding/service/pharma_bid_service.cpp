/*
 * Keeps the pharmacy's bid orders and restocking proposals, and changes the orders through one
 * shared path. Placing, accepting and closing differ only in the location, the body and an
 * optional extra step, which they hand to changeThenRefresh; it posts, runs the step and fetches
 * the bid orders again. The proposals are fetched by init alone, so a change leaves them as they
 * were.
 */
#include "app/modules/bidding/service/pharma_bid_service.h"

#include "app/modules/orders/service/orders_service.h"
#include "platform/launch.h"
#include "platform/lifetime.h"

PharmaBidServiceNotifier::PharmaBidServiceNotifier(Ref ref, std::optional<AuthData> authData)
    : Notifier<PharmaBidState>(PharmaBidState::loading()), SessionService(std::move(ref), std::move(authData)) {
  if (hasSession()) platform::launch(init(), "bidding of the pharmacy");
}

QCoro::Task<> PharmaBidServiceNotifier::init() {
  co_await fetchInTurn(
      this, [this] { return getMyBidOrders(); }, [this] { return getReOrderProducts(); });
}

QCoro::Task<> PharmaBidServiceNotifier::getMyBidOrders() {
  if (!hasSession()) throw UnauthorisedException(QStringLiteral("No session"));
  co_await fetchList(static_cast<Notifier<PharmaBidState>*>(this), &PharmaBidState::myBidOrders,
                     &m_bidOrderAnswers, api, QStringLiteral("/bidding/getMyBidOrders"), token(),
                     &BidOrderDetailsData::listFromAnswer);
}

QCoro::Task<> PharmaBidServiceNotifier::getReOrderProducts() {
  if (!hasSession()) throw UnauthorisedException(QStringLiteral("No session"));
  co_await fetchList(static_cast<Notifier<PharmaBidState>*>(this), &PharmaBidState::forReorder,
                     &m_reorderAnswers, api, QStringLiteral("/bidding/getReOrderProducts?aggregate=true"), token(),
                     &PharmaBidItemData::listFromAnswer);
}

QCoro::Task<> PharmaBidServiceNotifier::placeBidOrderFromReorder(QList<Json> items) {
  // Starting from an array makes an empty list go out as [] and a single item as an array of one.
  // The items are moved out of this coroutine's own copy, so the caller's list is untouched.
  Json body = Json::array();
  for (Json& item : items) body.push_back(std::move(item));
  co_await changeThenRefresh(QStringLiteral("/bidding/placeBidOrder"), std::move(body), true,
                             "the bid orders after a new one");
}

QCoro::Task<> PharmaBidServiceNotifier::acceptBid(qint64 bidId) {
  // The acceptance placed an order: the orders list is fetched afresh when next shown.
  co_await changeThenRefresh(QStringLiteral("/bidding/acceptBid/%1").arg(bidId), std::nullopt, false,
                             "the bid orders after an acceptance",
                             [this] { ref.invalidate(ordersServiceProvider); });
}

QCoro::Task<> PharmaBidServiceNotifier::closeBidOrder(qint64 bidOrderId) {
  // The id is part of the path and no body is sent: order 42 posts to "/bidding/close/42".
  co_await changeThenRefresh(QStringLiteral("/bidding/close/%1").arg(bidOrderId), std::nullopt, false,
                             "the bid orders after closing one");
}

// Path, body and step are taken by value so they live as long as the coroutine. `what` is only a
// pointer and must outlive it too, which the string literals of the callers do.
QCoro::Task<> PharmaBidServiceNotifier::changeThenRefresh(QString path, std::optional<Json> body, bool print,
                                                          const char* what, std::function<void()> afterChange) {
  if (!hasSession()) throw UnauthorisedException(QStringLiteral("No session"));
  auto self = platform::alive(this);
  const QString accessToken = token();
  const ApiProvider client = api;
  co_await client.post(path, body, accessToken, print);
  if (!self) co_return;
  // Runs only after a successful post and with the notifier still alive, so a step may use `this`.
  // It comes before the refresh so that a failing fetch cannot skip it.
  if (afterChange) afterChange();
  co_await refreshAfterChange(getMyBidOrders(), what);
}

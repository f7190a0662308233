/*
 * Fetches two lists into one published state, each through fetchList with its own state field,
 * AnswerOrder and converter. Placing a bid posts first and then runs the same init as the
 * constructor, so both lists are read anew.
 */
#include "app/modules/bidding/service/bid_service.h"

#include "platform/launch.h"
#include "platform/lifetime.h"

BidServiceNotifier::BidServiceNotifier(Ref ref, std::optional<AuthData> authData)
    : Notifier<BidState>(BidState::loading()), SessionService(std::move(ref), std::move(authData)) {
  if (hasSession()) platform::launch(init(), "bidding");
}

QCoro::Task<> BidServiceNotifier::init() {
  // The fetches are passed as lambdas because a QCoro task starts when it is created; calling both
  // here would send the two requests together.
  co_await fetchInTurn(
      this, [this] { return getAllBidOrders(); }, [this] { return getMyBids(); });
}

QCoro::Task<> BidServiceNotifier::getAllBidOrders() {
  if (!hasSession()) throw UnauthorisedException(QStringLiteral("No session"));
  co_await fetchList(static_cast<Notifier<BidState>*>(this), &BidState::allActiveBids, &m_activeAnswers, api,
                     QStringLiteral("/bidding/active"), token(), &BidOrderDetailsData::listFromAnswer);
}

QCoro::Task<> BidServiceNotifier::getMyBids() {
  if (!hasSession()) throw UnauthorisedException(QStringLiteral("No session"));
  co_await fetchList(static_cast<Notifier<BidState>*>(this), &BidState::myPlacedBids, &m_placedAnswers, api,
                     QStringLiteral("/bidding/getMyBids"), token(), &MyPlacedBidDetailsData::listFromAnswer);
}

QCoro::Task<> BidServiceNotifier::placeBid(qint64 bidItemId, double amount) {
  if (!hasSession()) throw UnauthorisedException(QStringLiteral("No session"));
  auto self = platform::alive(this);
  const QString path = QStringLiteral("/bidding/placeBid");
  const Json body = Json{{"bid_item_id", bidItemId}, {"amount", amount}};
  // Token and client are copied before the wait, since a new session value can discard this
  // notifier while the request is under way.
  const QString accessToken = token();
  const ApiProvider client = api;
  co_await client.post(path, body, accessToken);
  // A bid already accepted stands even if the notifier is gone; only the refresh, which needs its
  // members, is dropped.
  if (!self) co_return;
  co_await refreshAfterChange(init(), "the bid orders after a bid");
}

#pragma once
// The distributor's side of bidding: the active bid orders of every pharmacy, the bids this
// distributor has placed, and placing or changing a bid. Recreated with every session value.

#include "app/modules/authentication/service/session_service.h"
#include "app/modules/bidding/model/bid_state.h"
#include "app/modules/networking/apis/list_fetch.h"
#include "platform/notifier.h"
#include "platform/provider.h"

#include <optional>

#include <qcoro/qcorotask.h>

class BidServiceNotifier : public Notifier<BidState>, public SessionService {
  Q_OBJECT
 public:
  // Starts `init` at once when there is a session; without one both lists stay loading.
  BidServiceNotifier(Ref ref, std::optional<AuthData> authData);

  // `getAllBidOrders`, then `getMyBids` (also when the first failed); throws the first failure.
  QCoro::Task<> init();
  // GET "/bidding/active" into `allActiveBids`. A failure becomes the error value unless the list is
  // already shown, and is thrown.
  QCoro::Task<> getAllBidOrders();
  // GET "/bidding/getMyBids" into `myPlacedBids`; failure as getAllBidOrders.
  QCoro::Task<> getMyBids();

  // POST "/bidding/placeBid" {"bid_item_id", "amount"}: this distributor's bid on the item, or its new
  // amount (a unit price in shillings). Both lists are then fetched again. A refusal is thrown as the
  // API client's exception, whose answer holds the backend's reason; the lists are not fetched then.
  QCoro::Task<> placeBid(qint64 bidItemId, double amount);

 private:
  AnswerOrder m_activeAnswers;
  AnswerOrder m_placedAnswers;
};

inline const Provider<BidServiceNotifier> biddingServiceProvider{"biddingServiceProvider", [](Ref& ref) {
  return std::make_shared<BidServiceNotifier>(ref, watchSession(ref));
}};

#pragma once
// The pharmacy's side of bidding: its bid orders with their bids, the products the backend proposes
// for restocking, placing a new bid order, accepting one bid of an item (which places an order with
// that distributor) and closing a bid order. Recreated with every session value.

#include "app/modules/authentication/service/session_service.h"
#include "app/modules/bidding/model/pharma_bid_state.h"
#include "app/modules/networking/apis/list_fetch.h"
#include "platform/notifier.h"
#include "platform/provider.h"

#include <QList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class PharmaBidServiceNotifier : public Notifier<PharmaBidState>, public SessionService {
  Q_OBJECT
 public:
  // Starts `init` at once when there is a session; without one both lists stay loading.
  PharmaBidServiceNotifier(Ref ref, std::optional<AuthData> authData);

  // `getMyBidOrders`, then `getReOrderProducts` (also when the first failed); throws the first failure.
  QCoro::Task<> init();
  // GET "/bidding/getMyBidOrders" into `myBidOrders`. A failure becomes the error value unless the
  // list is already shown, and is thrown.
  QCoro::Task<> getMyBidOrders();
  // GET "/bidding/getReOrderProducts?aggregate=true" into `forReorder`; failure as getMyBidOrders.
  QCoro::Task<> getReOrderProducts();

  // POST "/bidding/placeBidOrder" with `items` (item objects as PharmaBidItemData::toJson writes them)
  // as a JSON array in the order given, the answer written to the debug log; then `getMyBidOrders`.
  // A refusal is thrown and nothing is fetched.
  QCoro::Task<> placeBidOrderFromReorder(QList<Json> items);
  // POST "/bidding/acceptBid/<bidId>": the bid is accepted and an order placed with its distributor, so
  // the orders list is fetched afresh when next shown; then `getMyBidOrders`. A refusal is thrown
  // (its answer holds the backend's reason) and nothing else happens.
  QCoro::Task<> acceptBid(qint64 bidId);
  // POST "/bidding/close/<bidOrderId>", then `getMyBidOrders`; a refusal as acceptBid.
  QCoro::Task<> closeBidOrder(qint64 bidOrderId);

 private:
  // POSTs `path` with `body`, runs `afterChange` (when given), then fetches the bid orders again; a
  // failure of that fetch is logged, not thrown: the change was made.
  QCoro::Task<> changeThenRefresh(QString path, std::optional<Json> body, bool print, const char* what,
                                  std::function<void()> afterChange = {});

  AnswerOrder m_bidOrderAnswers;
  AnswerOrder m_reorderAnswers;
};

inline const Provider<PharmaBidServiceNotifier> biddingPharmaServiceProvider{
    "biddingPharmaServiceProvider",
    [](Ref& ref) { return std::make_shared<PharmaBidServiceNotifier>(ref, watchSession(ref)); }};

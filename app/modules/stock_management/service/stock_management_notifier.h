#pragma once
// The current branch's stock, the product catalogue and the counter sale being assembled, in one state.
// Every stock change is sent to the backend and followed by a fresh fetch of the whole list (started,
// not awaited: the change completes as soon as its own request has).

#include "app/modules/authentication/service/session_service.h"
#include "app/modules/sales_outbox/model/sale_outcome.h"
#include "app/modules/stock_management/model/state_model.h"
#include "platform/notifier.h"
#include "platform/provider.h"

#include <qcoro/qcorotask.h>

class StockManageMentNotifier : public Notifier<StockManagementState>, public SessionService {
  Q_OBJECT
 public:
  // With a session the stock fetch starts at once; without one nothing is sent.
  StockManageMentNotifier(Ref ref, std::optional<AuthData> authData);

  // GET "/stock" into allStockData, written into the state current when the answer arrives, with the
  // cart brought up to date (see refreshCart; cartLinesLeft names what left it). A failure becomes the
  // error value unless a list is already shown (which stays); the task then throws.
  QCoro::Task<> init();
  // GET "/products/all" unless the catalogue is already here or on its way; a failure becomes the
  // error value, so the next call fetches again.
  QCoro::Task<> initAllStock();

  // POST "/stock" with every line (ids are catalogue product ids), then a refresh; the analytics hook
  // hears of the added products.
  QCoro::Task<> addStock(StockList lines);
  // PUT "/stock/{id}" with the form's values, then a refresh.
  QCoro::Task<> editStock(StockData line);
  // PUT "/stock/{id}" setting the discount to line.promotionAmt, then a refresh.
  QCoro::Task<> addDiscount(StockData line);
  // PUT "/stock/{id}" clearing the discount, then a refresh.
  QCoro::Task<> removeDiscount(StockData line);
  // DELETE "/stock/{id}", then a refresh.
  QCoro::Task<> deleteStock(StockData line);
  // POST "/products/{productId}/barcodes" {"barcode": code}: the code is the business's own for that
  // product. Then the stock list and, when it was fetched, the catalogue are fetched again.
  QCoro::Task<> addBarcode(qint64 productId, QString code);

  // The counter sale. A line enters the cart at its sale price (less its discount while on promotion).
  void addToPosCart(const StockData& line);
  // Removes every cart line with the line's id.
  void removeFromPosCart(const StockData& line);
  // Replaces the cart line with the same id (taken as it is) and moves it to the front.
  void editPosCart(const StockData& line);
  void updatePosDiscount(double amount);
  void updatePosPaymentType(const QString& method);
  // Empties the cart; the discount and payment method stay.
  void clearPosCart();
  // Places the cart as it is now through the sales outbox (written first, then POST "/pos/place").
  // Sent or kept offline, only the lines sent leave the cart (lines added meanwhile stay), the
  // analytics hook hears of the sale and salePlaced() is emitted; a sent sale also fetches the stock
  // again (not awaited). Throws PosCheckoutRefused, without sending, for a line without price or
  // quantity or a discount above the total; SalesOutboxUnavailable when the sale cannot be kept;
  // the backend's BadRequestException when it refuses the sale. A throw leaves cart, discount and
  // payment method as they were.
  QCoro::Task<SaleOutcome> checkOutPos();

 signals:
  // A sale was placed: the sales history fetches again.
  void salePlaced();
  // A stock refresh took these lines (by product name) out of the cart: gone, or no longer priced.
  void cartLinesLeft(const QStringList& names);

 private:
  // Sends one change and starts the refresh once it succeeded.
  QCoro::Task<> change(QByteArray method, QString path, std::optional<Json> body);
  // GET "/products/all" into allProductsData.
  QCoro::Task<> fetchCatalogue();

  bool m_catalogueOnItsWay = false;
  quint64 m_stockAnswersArrived = 0;  // numbers each GET "/stock" answer as it arrives
  quint64 m_newestStockShown = 0;     // the number of the answer whose lines are shown
};

inline const Provider<StockManageMentNotifier> stockManageMentServiceProvider{
    "stockManageMentServiceProvider",
    [](Ref& ref) { return std::make_shared<StockManageMentNotifier>(ref, watchSession(ref)); }};

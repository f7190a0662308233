#include "app/modules/stock_management/service/stock_management_notifier.h"

#include "app/modules/app/service/mixpanel_notifier.h"
#include "app/modules/networking/apis/list_answer.h"
#include "app/modules/sales_outbox/service/sales_outbox_notifier.h"
#include "app/modules/stock_management/model/pos_cart.h"
#include "app/modules/stock_management/model/stock_analytics.h"
#include "app/modules/stock_management/model/stock_request_bodies.h"
#include "configuration/src/environment.h"
#include "platform/drop_off_thread.h"
#include "platform/launch.h"
#include "platform/lifetime.h"

namespace {
QString linePath(const StockData& line) { return QStringLiteral("/stock/") + QString::number(line.id.value_or(0)); }

// The price is left out: a stock refresh may re-price a line while its sale is on its way.
bool sameCartLine(const StockData& a, const StockData& b) { return a.id == b.id && a.quantity == b.quantity; }

// What the history shows of each line while the backend has no record of the sale.
Json saleLabels(const StockList& cart) {
  Json labels = Json::array();
  for (const StockData& line : cart)
    labels.push_back(Json{{"name", line.productName().trimmed()}, {"brand", line.productBrand()}});
  return labels;
}
}  // namespace

StockManageMentNotifier::StockManageMentNotifier(Ref ref, std::optional<AuthData> authData)
    : Notifier<StockManagementState>(StockManagementState::loading()),
      SessionService(std::move(ref), std::move(authData)) {
  if (!hasSession()) return;
  platform::launch(init(), "stock");
  // The outbox starts sending what an earlier session of this user left unsent.
  this->ref.read(salesOutboxServiceProvider);
}

QCoro::Task<> StockManageMentNotifier::init() {
  auto self = platform::alive(this);
  const QString path = QStringLiteral("/stock");
  const QString accessToken = token();
  try {
    QByteArray answer = co_await api.getBody(path, accessToken);
    if (!self) co_return;
    // The last answer to arrive wins, even when an earlier, longer one is still converting.
    const quint64 arrival = ++m_stockAnswersArrived;
    StockList lines = co_await convertListAnswer(std::move(answer), &StockData::listFromAnswer);
    if (!self || arrival < m_newestStockShown) co_return;
    m_newestStockShown = arrival;
    // The cart is sold at the prices of this list: stale lines would be refused at the checkout.
    RefreshedCart cart = refreshCart(state().posCart, lines);
    // Held through the hand-over, then freed on a worker: a long list takes tens of milliseconds to free.
    const StockList* shown = state().allStockData.dataOrNull();
    StockList replaced = shown ? *shown : StockList();
    setState(state().copyWith({.allStockData = AsyncValue<StockList>::data(std::move(lines)),
                               .posCart = cart.changed ? std::optional(std::move(cart.cart)) : std::nullopt}));
    platform::dropOffThread(std::move(replaced));
    if (self && !cart.left.isEmpty()) emit cartLinesLeft(cart.left);
  } catch (...) {
    // A list already on screen stays; only a first fetch turns into the error the page offers to retry.
    if (self && !state().allStockData.hasData())
      setState(state().copyWith({.allStockData = AsyncValue<StockList>::error(std::current_exception())}));
    throw;
  }
}

QCoro::Task<> StockManageMentNotifier::initAllStock() {
  if (state().allProductsData.hasData() || m_catalogueOnItsWay) co_return;
  co_await fetchCatalogue();
}

QCoro::Task<> StockManageMentNotifier::fetchCatalogue() {
  auto self = platform::alive(this);
  m_catalogueOnItsWay = true;
  const QString path = QStringLiteral("/products/all");
  const QString accessToken = token();
  try {
    QByteArray answer = co_await api.getBody(path, accessToken);
    if (!self) co_return;
    ProductList products = co_await convertListAnswer(std::move(answer), &ProductData::listFromAnswer);
    if (!self) co_return;
    m_catalogueOnItsWay = false;
    setState(state().copyWith({.allProductsData = AsyncValue<ProductList>::data(std::move(products))}));
  } catch (...) {
    if (self) {
      m_catalogueOnItsWay = false;
      setState(state().copyWith({.allProductsData = AsyncValue<ProductList>::error(std::current_exception())}));
    }
    throw;
  }
}

QCoro::Task<> StockManageMentNotifier::change(QByteArray method, QString path, std::optional<Json> body) {
  auto self = platform::alive(this);
  const QString accessToken = token();
  if (method == "POST") co_await api.post(path, body, accessToken);
  else if (method == "PUT") co_await api.put(path, body.value_or(Json::object()), accessToken);
  else co_await api.del(path, accessToken);
  if (self) platform::launch(init(), "stock refresh");
}

QCoro::Task<> StockManageMentNotifier::addStock(StockList lines) {
  auto self = platform::alive(this);
  std::optional<Json> body = addStockBody(lines, authData ? authData->branch.id : 0);
  co_await change("POST", QStringLiteral("/stock"), std::move(body));
  if (!self) co_return;
  const ProductList* catalogue = state().allProductsData.dataOrNull();
  ref.read(mixpanelServiceProvider)
      ->track(kAddStockEvent, addedStockProperties(lines, catalogue ? *catalogue : ProductList()));
}

QCoro::Task<> StockManageMentNotifier::editStock(StockData line) {
  std::optional<Json> body = editStockBody(line);
  co_await change("PUT", linePath(line), std::move(body));
}

QCoro::Task<> StockManageMentNotifier::addDiscount(StockData line) {
  std::optional<Json> body = addDiscountBody(line);
  co_await change("PUT", linePath(line), std::move(body));
}

QCoro::Task<> StockManageMentNotifier::removeDiscount(StockData line) {
  std::optional<Json> body = removeDiscountBody();
  co_await change("PUT", linePath(line), std::move(body));
}

QCoro::Task<> StockManageMentNotifier::deleteStock(StockData line) {
  std::optional<Json> body;
  co_await change("DELETE", linePath(line), std::move(body));
}

QCoro::Task<> StockManageMentNotifier::addBarcode(qint64 productId, QString code) {
  auto self = platform::alive(this);
  const QString path = QStringLiteral("/products/") + QString::number(productId) + QStringLiteral("/barcodes");
  const std::optional<Json> body = Json{{"barcode", code.toStdString()}};
  const QString accessToken = token();
  co_await api.post(path, body, accessToken);
  if (!self) co_return;
  platform::launch(init(), "stock after a barcode");
  // A catalogue already fetched would miss the code; one on its way asked after it was added.
  if (state().allProductsData.hasData()) platform::launch(fetchCatalogue(), "catalogue after a barcode");
}

void StockManageMentNotifier::addToPosCart(const StockData& line) {
  StockList cart;
  cart.reserve(state().posCart.size() + 1);
  cart.push_back(atSalePrice(line));
  cart.append(state().posCart);
  setState(state().copyWith({.posCart = std::move(cart)}));
}

void StockManageMentNotifier::removeFromPosCart(const StockData& line) {
  StockList cart = state().posCart;
  cart.removeIf([&](const StockData& inCart) { return inCart.id == line.id; });
  setState(state().copyWith({.posCart = std::move(cart)}));
}

void StockManageMentNotifier::editPosCart(const StockData& line) {
  StockList cart = state().posCart;
  cart.removeIf([&](const StockData& inCart) { return inCart.id == line.id; });
  cart.prepend(line);
  setState(state().copyWith({.posCart = std::move(cart)}));
}

void StockManageMentNotifier::updatePosDiscount(double amount) { setState(state().copyWith({.posDiscount = amount})); }

void StockManageMentNotifier::updatePosPaymentType(const QString& method) {
  setState(state().copyWith({.paymentType = method}));
}

void StockManageMentNotifier::clearPosCart() { setState(state().copyWith({.posCart = StockList()})); }

QCoro::Task<SaleOutcome> StockManageMentNotifier::checkOutPos() {
  auto self = platform::alive(this);
  PosSale sale;
  if (authData) sale.placedBy = authData->user.firstName + QLatin1Char(' ') + authData->user.lastName;
  sale.paymentRef = AppConfig::instance().posPaymentRef;
  sale.discount = state().posDiscount;
  sale.paymentMethod = state().paymentType;
  sale.cart = state().posCart;
  Json body = posSaleBody(sale);
  Json labels = saleLabels(sale.cart);
  // The outbox keeps the sale before it is sent; a dropped connection leaves it queued, not lost.
  const std::shared_ptr<SalesOutboxNotifier> outbox = ref.read(salesOutboxServiceProvider);
  const SaleOutcome outcome = co_await outbox->place(std::move(body), std::move(labels));
  if (!self) co_return outcome;
  // Only what was sold leaves the cart: a line added or changed while the sale was on its way stays.
  StockList cart = state().posCart;
  for (const StockData& sold : sale.cart) {
    const auto at = std::find_if(cart.begin(), cart.end(), [&](const StockData& l) { return sameCartLine(l, sold); });
    if (at != cart.end()) cart.erase(at);
  }
  setState(state().copyWith({.posCart = std::move(cart)}));
  ref.read(mixpanelServiceProvider)->track(kPosSaleEvent, saleProperties(sale.cart));
  // The units just sold leave the shelf: the grid's counts and the next sale need the new list. A
  // sale kept offline lowers the counts itself until it is sent.
  if (outcome == SaleOutcome::sent) platform::launch(init(), "stock after a sale");
  emit salePlaced();
  co_return outcome;
}

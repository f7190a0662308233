/*
 * Holds the purchase side's state: distributors, their catalogues and the cart. With a session the
 * constructor launches init(), which loads the distributors and gives each a catalogue marked
 * loading; getDistProducts() later fills those one at a time. Cart edits publish a changed copy of
 * the state, and checkout() sends the cart as an order and removes what was sent. Each coroutine
 * takes a liveness guard and copies what the request needs before it suspends, because the
 * notifier may be gone when the answer comes.
 */
#include "app/modules/buy/service/buy_service.h"

#include "app/modules/app/service/mixpanel_notifier.h"
#include "app/modules/buy/model/purchase_analytics.h"
#include "app/modules/buy/model/purchase_order_body.h"
#include "app/modules/networking/apis/list_answer.h"
#include "app/modules/orders/service/orders_service.h"
#include "configuration/src/environment.h"
#include "platform/launch.h"
#include "platform/lifetime.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcBuyService, "BuyService")

ServiceProvider::ServiceProvider(Ref ref, std::optional<AuthData> authData)
    : Notifier<PurchaseState>(PurchaseState::loading()), SessionService(std::move(ref), std::move(authData)) {
  if (hasSession()) platform::launch(init(), "distributors");
}

QCoro::Task<> ServiceProvider::init() {
  // The constructor has checked this already; the test is for other callers, such as a retry.
  if (!hasSession()) throw UnauthorisedException(QStringLiteral("No session"));
  auto self = platform::alive(this);
  const QString path = QStringLiteral("/users/distributors");
  // Token and client are copied to locals so that the request does not depend on members of a
  // notifier that may be destroyed while it runs.
  const QString accessToken = token();
  const ApiProvider client = api;
  try {
    const Json answer = co_await client.get(path, accessToken);
    // After a co_await the object may no longer exist, so the guard is tested before any member is
    // touched.
    if (!self) co_return;
    DistributorList distributors = Distributor::fromApi(answer);
    DistributorCatalogues catalogues;
    // The loading entry is what makes a catalogue fetchable: getDistProducts() ignores an id
    // without an entry unless told to refresh.
    for (const Distributor& distributor : distributors)
      catalogues.insert(distributor.id, AsyncValue<DistributorProductList>::loading());
    // Catalogues and distributors are published in one state, so no listener sees a distributor
    // without its entry. Catalogues loaded earlier are replaced by loading ones.
    setState(state().copyWith({.distributorProducts = std::move(catalogues),
                               .distributors = AsyncValue<DistributorList>::data(std::move(distributors))}));
  } catch (...) {
    // A distributor list already shown survives a failed reload; the error is still thrown to the
    // caller below.
    if (self && !state().distributors.hasData())
      setState(state().copyWith({.distributors = AsyncValue<DistributorList>::error(std::current_exception())}));
    throw;
  }
}

// Fetches one catalogue if it is due or a refresh is asked for. Unlike init(), it does not throw a
// failed request: the failure ends up in the catalogue's entry or in the log.
QCoro::Task<> ServiceProvider::getDistProducts(qint64 id, bool refresh) {
  const auto entry = state().distributorProducts.constFind(id);
  const bool known = entry != state().distributorProducts.cend();
  // Due means loading or failed. A loaded catalogue is left alone, so reopening a distributor
  // costs no request, while one that failed is tried again.
  const bool due = known && (entry->isLoading() || entry->hasError());
  if (!refresh && !due) co_return;
  auto self = platform::alive(this);
  const QString path = QStringLiteral("/stock/distributor/%1").arg(id);
  const QString accessToken = token();
  const ApiProvider client = api;
  try {
    QByteArray answer = co_await client.getBody(path, accessToken);
    if (!self) co_return;
    DistributorProductList products = co_await convertListAnswer(std::move(answer), &DistributorProduct::listFromAnswer);
    // The conversion is a second suspension, so the guard is needed again even though it held just
    // before.
    if (!self) co_return;
    setCatalogue(id, AsyncValue<DistributorProductList>::data(std::move(products)));
  } catch (...) {
    if (!self) co_return;
    // Looked up afresh, since the entry found at the start may belong to a state replaced during
    // the request. If it now holds products, they stay and the failure is only logged.
    const auto current = state().distributorProducts.constFind(id);
    if (current != state().distributorProducts.cend() && current->hasData()) {
      qCWarning(lcBuyService).noquote() << "Unable to refresh the catalogue of distributor" << id << "-"
                                 << platform::describeException(std::current_exception());
      co_return;
    }
    setCatalogue(id, AsyncValue<DistributorProductList>::error(std::current_exception()));
  }
}

void ServiceProvider::setCatalogue(qint64 id, AsyncValue<DistributorProductList> catalogue) {
  // Works on a copy and publishes it whole; the other distributors' catalogues stay as they are.
  DistributorCatalogues catalogues = state().distributorProducts;
  catalogues.insert(id, std::move(catalogue));
  setState(state().copyWith({.distributorProducts = std::move(catalogues)}));
}

void ServiceProvider::addItemToCart(const DistributorProduct& product, const Distributor& distributor) {
  // The latest product's distributor becomes the seller of the whole cart, so callers must ask
  // addToCartRefusal() first.
  m_cartDistributor = distributor;
  DistributorProductList cart = state().cart;
  // Appended without looking for an existing line of the product; cartLineFor() tells the caller
  // whether there is one.
  cart.push_back(product);
  setState(state().copyWith({.cart = std::move(cart)}));
  ref.read(mixpanelServiceProvider)->track(kAddToPurchaseCartEvent, addToPurchaseCartProperties(product, distributor));
}

void ServiceProvider::changeCartItemQuantity(qint64 quantity, const DistributorProduct& product) {
  DistributorProductList cart = state().cart;
  cart.removeIf([&](const DistributorProduct& line) { return line.productId == product.productId; });
  if (quantity > 0) cart.push_back(product.copyWith(quantity));
  std::stable_sort(cart.begin(), cart.end(),
                   [](const DistributorProduct& a, const DistributorProduct& b) { return a.productId < b.productId; });
  setState(state().copyWith({.cart = std::move(cart)}));
}

QCoro::Task<> ServiceProvider::checkout(PurchaseDetails details) {
  if (!hasSession()) throw UnauthorisedException(QStringLiteral("No session"));
  auto self = platform::alive(this);
  // Cart and seller are copied before the request, so the body, the analytics and the clean-up all
  // describe the same order even if the cart changes meanwhile.
  const DistributorProductList sent = state().cart;
  const std::optional<Distributor> seller = m_cartDistributor;
  const std::optional<qint64> sellerId = seller ? std::optional<qint64>(seller->id) : std::nullopt;
  const std::optional<Json> body =
      purchaseOrderBody(details, sent, sellerId, AppConfig::instance().purchasePaymentRef);
  const QString path = QStringLiteral("/orders/place");
  const QString accessToken = token();
  const ApiProvider client = api;
  // A refusal is thrown from here, so the cart is left untouched and no purchase is tracked.
  co_await client.post(path, body, accessToken);
  if (!self) co_return;
  ref.read(mixpanelServiceProvider)->track(kPurchaseEvent, purchaseProperties(sent, details, seller));
  // Only what was ordered leaves the cart: a line added or changed while the order was on its way stays.
  DistributorProductList cart = state().cart;
  // A line goes only if product and quantity both match what was sent. If 2 units of product 7
  // were ordered and the line was set to 3 meanwhile, it stays with 3.
  cart.removeIf([&](const DistributorProduct& line) {
    return std::any_of(sent.begin(), sent.end(), [&](const DistributorProduct& ordered) {
      return ordered.productId == line.productId && ordered.cartQuantity == line.cartQuantity;
    });
  });
  setState(state().copyWith({.cart = std::move(cart)}));
  // The new order belongs in the outgoing orders: that list is fetched afresh when next shown.
  ref.invalidate(ordersServiceProvider);
}

#pragma once
// Buying from distributors: the distributors this pharmacy may order from, each one's catalogue
// (fetched when first opened), the cart, and placing the order. Recreated with every session value,
// so a sign-in or branch switch starts with a fresh list and an empty cart.

#include "app/modules/authentication/service/session_service.h"
#include "configuration/src/data_models/purchase_details.h"
#include "app/modules/buy/model/purchase_state.h"
#include "platform/notifier.h"
#include "platform/provider.h"

#include <optional>

#include <qcoro/qcorotask.h>

class ServiceProvider : public Notifier<PurchaseState>, public SessionService {
  Q_OBJECT
 public:
  // Starts `init` at once when there is a session; without one everything stays as it started.
  ServiceProvider(Ref ref, std::optional<AuthData> authData);

  // The distributor of the product added last; kept when the cart is emptied or ordered.
  const std::optional<Distributor>& cartDistributor() const { return m_cartDistributor; }

  // Fetches the distributors; each one's catalogue then starts loading. A failure becomes the error
  // value of the list (rather than loading forever) and is thrown.
  QCoro::Task<> init();

  // Fetches distributor `id`'s catalogue when it is loading or failed, or when `refresh` asks; a listed
  // catalogue stays shown until the new one arrives. Never throws: a failure becomes the entry's
  // error, except that a catalogue already shown stays (the failure is logged).
  QCoro::Task<> getDistProducts(qint64 id, bool refresh = false);

  // Appends `product` as it is (normally one unit). The screens refuse a second distributor or a
  // product already in the cart before they call this (see purchase_cart.h).
  void addItemToCart(const DistributorProduct& product, const Distributor& distributor);

  // Replaces the product's line with `quantity` units, or removes it for 0 or less; the cart is then
  // ordered by product id.
  void changeCartItemQuantity(qint64 quantity, const DistributorProduct& product);

  // Places the cart with the cart's distributor. On success the lines sent leave the cart (lines added
  // or changed meanwhile stay) and the orders list is fetched afresh when next shown. A refusal is
  // thrown as the API client's exception (its message is the backend's reason) and the cart stays.
  QCoro::Task<> checkout(PurchaseDetails details);

 private:
  // Puts `catalogue` under `id` in the current map and publishes it.
  void setCatalogue(qint64 id, AsyncValue<DistributorProductList> catalogue);

  std::optional<Distributor> m_cartDistributor;
};

inline const Provider<ServiceProvider> buyServiceProvider{"buyServiceProvider", [](Ref& ref) {
  return std::make_shared<ServiceProvider>(ref, watchSession(ref));
}};

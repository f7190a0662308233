#pragma once
// The cart page: "My Cart" over the purchase service. Quantities change the service's cart, "Check
// Out" tells analytics and, once the order is confirmed, places it under the loading overlay.

#include <QWidget>

#include <functional>
#include <memory>

class ProviderContainer;
class ServiceProvider;
class UIBuyCheckout;
struct PurchaseDetails;

// Told when the pharmacy starts checking its cart out; nothing leaves the application.
inline constexpr char kPurchaseCheckoutStartedEvent[] = "Begin Purchase Checkout";

class BuyCheckout : public QWidget {
  Q_OBJECT
 public:
  // `onPlaced` runs after an order went through (and its toast). The title bar's back arrow closes
  // the page through the router of the window it is shown in.
  BuyCheckout(ProviderContainer& container, std::function<void()> onPlaced, QWidget* parent = nullptr);
  // The same, a placed order going to the distributor list ("/buy"), which closes the cart.
  explicit BuyCheckout(ProviderContainer& container, QWidget* parent = nullptr);

  UIBuyCheckout* screen() const { return screen_; }

  // Places the order under the loading overlay: "Purchase made succesfully" then `onPlaced`, or
  // "Failed : Lower quantity available" with the backend's reason under it, the cart as it was.
  void placeOrder(const PurchaseDetails& details);

 private:
  std::shared_ptr<ServiceProvider> service() const;
  void showCart();

  ProviderContainer& container_;
  std::function<void()> onPlaced_;
  UIBuyCheckout* screen_;
};

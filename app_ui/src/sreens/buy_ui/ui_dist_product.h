#pragma once
// One product of a distributor, over the whole window: its picture, name, brand, strength, pack size,
// other names and price, and at the bottom the cart controls (or "OUT OF STOCK" when none is left).

#include "configuration/src/data_models/buy_data_model.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

struct UIDistProductInputs {
  DistributorProduct product{};
  Distributor distributor{};
  // The cart's line of this product, if it is in the cart.
  std::optional<DistributorProduct> cartLine{};
  // Why the product may not go into the cart (a cart holds one distributor's products), or none.
  std::optional<QString> addRefusal{};
  // Why the cart line may not grow by one unit (the distributor's stock), or none.
  std::optional<QString> oneMoreRefusal{};
  std::function<void()> onAdd{};
  std::function<void(qint64 quantity)> onQuantity{};  // 0 removes the line
  std::function<void()> onBack{};
};

class UIDistProduct : public QWidget {
  Q_OBJECT
 public:
  // `cartButton` (may be null) floats at the bottom right, above the cart controls.
  UIDistProduct(UIDistProductInputs inputs, QWidget* cartButton = nullptr, QWidget* parent = nullptr);
  void setInputs(UIDistProductInputs inputs);

  // The cart controls for `line` (the product's cart line, or none): "Add to cart" (AddToCart) while
  // it is not in the cart, otherwise minus (CartMinus), the quantity (CartQuantity, opens the quantity
  // dialog) and plus (CartPlus).
  QWidget* availableActions(const std::optional<DistributorProduct>& line);

  // The labels of the details, for the lines shown ("Brand : X", ...).
  QStringList detailLines() const;

 private:
  void showDetails();
  void showBottomBar();
  void changeQuantity(qint64 quantity);

  UIDistProductInputs inputs_;
  QLabel* name_;
  QLabel* price_;
  QVBoxLayout* details_;
  QWidget* bottomBar_;
  QVBoxLayout* bottomColumn_;
  QWidget* cartSpace_;  // keeps the floating cart button clear of the controls
};

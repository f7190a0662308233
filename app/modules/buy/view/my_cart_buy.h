#pragma once
// The floating cart button of the buying screens: a cart with the number of cart lines (not units),
// nothing when the cart is empty. Pressing it opens the cart page on top of the current one.

#include <QToolButton>

#include <functional>

class ProviderContainer;

class MyCartBuy : public QToolButton {
  Q_OBJECT
 public:
  // Opens the cart with the router of the window it is shown in.
  explicit MyCartBuy(ProviderContainer& container, QWidget* parent = nullptr);
  // Hands the new cart page to `openPage` instead.
  MyCartBuy(ProviderContainer& container, std::function<void(QWidget* page)> openPage, QWidget* parent = nullptr);

 private:
  void showCount();

  ProviderContainer& container_;
};

#pragma once
// The point of sale: a title row (with "N sales waiting to sync" while sales wait in the outbox), the
// tabs "Products", "Checkout" (with the cart's count) and "History", and the tab contents below.

#include <QWidget>

#include <functional>

class QLabel;
class QStackedWidget;
class QTabBar;
class QToolButton;

class UIPos : public QWidget {
  Q_OBJECT
 public:
  enum Tab { products = 0, checkout = 1, history = 2 };

  // The three contents are taken over in tab order.
  UIPos(QWidget* productsTab, QWidget* checkoutTab, QWidget* historyTab, std::function<void()> goBack,
        QWidget* parent = nullptr);

  // The badge on "Checkout" shows the count while it is above 0.
  void setCartCount(int count);
  int cartCount() const { return cartCount_; }

  // "3 sales waiting to sync" under the title while the count is above 0.
  void setWaitingToSync(int count);
  QLabel* waitingToSync() const { return waiting_; }

  void setCurrentTab(Tab tab);
  Tab currentTab() const;
  QTabBar* tabBar() const { return tabBar_; }
  QLabel* badge() const { return badge_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeBadge();
  void applyWidth();

  QTabBar* tabBar_;
  QStackedWidget* pages_;
  QLabel* badge_;
  QLabel* waiting_;
  QToolButton* back_;
  QWidget* backSpacer_;
  int cartCount_ = 0;
};

#pragma once
// The order items dialog: "Accept" or "Deny" per line and, when `editable`, a new quantity. "CONFIRM"
// closes the dialog with the decisions (an OrderDecisions); a line never touched has no entry.

#include "app_ui/src/sreens/orders_ui/order_decisions.h"

#include <QWidget>

#include <vector>

class QPushButton;

class PartialOrderAcceptance : public QWidget {
  Q_OBJECT
 public:
  PartialOrderAcceptance(std::vector<OrderDetailData> lines, bool editable, QWidget* parent = nullptr);

  // "Accept" (true) or "Deny" (false) on the line at `index`; a quantity typed before is kept.
  void changeStatus(int index, bool accepted);
  // The whole text typed so far as the new quantity of the line at `index`.
  void changeAmount(int index, const QString& typed);
  const OrderDecisions& decisions() const { return decisions_; }

 private:
  struct Choice {
    QPushButton* accept;
    QPushButton* deny;
  };
  void redraw(int index);

  std::vector<OrderDetailData> lines_;
  std::vector<Choice> choices_;  // per line; null buttons for a line without a product
  OrderDecisions decisions_;
};

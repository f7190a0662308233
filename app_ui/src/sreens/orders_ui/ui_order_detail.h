#pragma once
// One order in full, as either side sees it: the other party, the lines and their total, the delivery,
// and the card with the order's next step. The screen keeps nothing of its own: setInputs redraws it
// from the order as fetched.

#include "configuration/src/json_read.h"
#include "configuration/src/orders/data_order_model.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class OrderLinesView;
class QLabel;
class QScrollArea;
class QVBoxLayout;
enum class OrderAction;

struct OrderDetailCallbacks {
  std::function<void()> onAccept{}, onDecline{}, onPrepare{}, onShip{};
  std::function<void(const Json& refusedLines)> onDeliver{};
  std::function<void(const Json& lineDecisions)> onPartialAccept{};
  std::function<void(const QString& action, qint64 orderId)> onBackorder{};
  std::function<void(const QString& action, qint64 orderId)> onPartialResponse{};
  std::function<void()> onBack{};
};

class UIOrderDetail : public QWidget {
  Q_OBJECT
 public:
  explicit UIOrderDetail(OrderDetailCallbacks callbacks, QWidget* parent = nullptr);

  // `businessType` "PHARMACY" shows the pharmacy's side; no order leaves the screen empty.
  void setInputs(const std::optional<DataOrderItem>& order, const QString& businessType);
  const std::optional<DataOrderItem>& order() const { return order_; }
  OrderLinesView* lines() const { return lines_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void onAction(OrderAction action);
  QCoro::Task<> decideLines(bool partialAcceptance);
  QCoro::Task<> confirmThen(QString title, QString message, bool returnedLines);
  void applyWidth();
  QWidget* partyBlock(const DataOrderItem& order, QWidget* parent) const;

  OrderDetailCallbacks callbacks_;
  std::optional<DataOrderItem> order_;
  bool pharmacy_ = false;
  QScrollArea* scroll_;
  QWidget* body_;
  QWidget* party_ = nullptr;
  QLabel* linesHeading_;
  OrderLinesView* lines_;
  QLabel* total_;
  QWidget* tail_ = nullptr;  // delivery lines, divider and actions card, redrawn with the order
  QWidget* card_ = nullptr;
  QVBoxLayout* column_;
};

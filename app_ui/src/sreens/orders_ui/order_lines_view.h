#pragma once
// The lines of an order under its party block: a cyan bar, the product, then quantity, price and total,
// and the line's status when it has one. Painted rows (an order can hold hundreds of lines) at their
// full height, for the screen's own scrolling column.

#include "configuration/src/orders/data_order_model.h"

#include <QAbstractListModel>
#include <QListView>

#include <vector>

// The texts of one line: "Product" when nothing names it; figures as
// "Quantity : 2  •  Price : 60.0  •  Total : 120.0"; "Status : ..." or empty.
struct OrderLineTexts {
  QString title, figures, status;
};
OrderLineTexts orderLineTexts(const OrderDetailData& line);

class OrderLinesModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { FiguresRole = Qt::UserRole + 1, StatusRole };
  using QAbstractListModel::QAbstractListModel;

  void setLines(const std::vector<OrderDetailData>& lines);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  std::vector<OrderLineTexts> rows_;
};

class OrderLinesView : public QListView {
  Q_OBJECT
 public:
  explicit OrderLinesView(QWidget* parent = nullptr);
  void setLines(const std::vector<OrderDetailData>& lines);
  OrderLinesModel* linesModel() const { return model_; }

 private:
  OrderLinesModel* model_;
};

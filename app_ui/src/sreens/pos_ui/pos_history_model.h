#pragma once
// The sales history as one list model: a heading row per day, then that day's sales (newest first).
// Rows only point into the shared list, so 100,000 sales cost a vector of small entries.

#include "configuration/src/orders/sales_by_day.h"

#include <QAbstractListModel>
#include <QDate>

class PosHistoryModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { IsHeadingRole = Qt::UserRole + 1, IsFirstHeadingRole };

  using QAbstractListModel::QAbstractListModel;

  // Regroups `sales` with "Today" meaning `today`.
  void setSales(SalesList sales, QDate today);

  int rowCount(const QModelIndex& parent = {}) const override;
  // DisplayRole: the heading text of a heading row, "No: <id>" of a sale row.
  QVariant data(const QModelIndex& index, int role) const override;

  bool isHeading(int row) const { return rows_[std::size_t(row)].heading; }
  // The sale of a sale row.
  const DataOrderItem& sale(int row) const { return sales_[rows_[std::size_t(row)].position]; }
  const SalesList& sales() const { return sales_; }

 private:
  struct Row {
    bool heading;
    std::size_t position;  // the group for a heading, the sale's place in the list otherwise
  };
  SalesList sales_;
  std::vector<SalesDay> days_;
  std::vector<Row> rows_;
  QDate today_;
};

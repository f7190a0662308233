#pragma once
// The sales history as one list model: a heading row per day, then that day's sales (newest first),
// the sales the backend has not recorded yet first. Rows only point into the shared list, so 100,000
// sales cost a vector of small entries.

#include "app_ui/src/sreens/pos_ui/unsent_sale.h"
#include "configuration/src/orders/sales_by_day.h"

#include <QAbstractListModel>
#include <QDate>

class PosHistoryModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { IsHeadingRole = Qt::UserRole + 1, IsFirstHeadingRole, UnsentRole };
  // UnsentRole of a row.
  enum Unsent { recorded = 0, waiting = 1, refused = 2 };

  using QAbstractListModel::QAbstractListModel;

  // Regroups `sales` and `unsent` (both oldest first) with "Today" meaning `today`.
  void setSales(SalesList sales, QDate today, UnsentSales unsent = {});

  int rowCount(const QModelIndex& parent = {}) const override;
  // DisplayRole: the heading text of a heading row, "No: <id>" of a sale row, "Not synced" or
  // "Refused: <reason>" of a sale the backend has not recorded.
  QVariant data(const QModelIndex& index, int role) const override;

  bool isHeading(int row) const { return rows_[std::size_t(row)].kind == Kind::heading; }
  // The sale of a sale row.
  const DataOrderItem& sale(int row) const;
  const SalesList& sales() const { return sales_; }
  const UnsentSales& unsent() const { return unsent_; }

 private:
  enum class Kind { heading, sale, unsent };
  struct Row {
    Kind kind;
    std::size_t position;  // the day for a heading, the sale's place in its list otherwise
  };
  SalesList sales_;
  UnsentSales unsent_;
  std::vector<QDate> days_;
  std::vector<Row> rows_;
  QDate today_;
};

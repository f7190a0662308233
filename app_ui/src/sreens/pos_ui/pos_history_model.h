#pragma once
// The sales history as one list model: a heading row per day, then that day's sales (newest first),
// the sales the backend has not recorded yet first; below them, while older sales may follow, a row
// saying they are loading (or why they failed), so the oldest day shown never looks finished.
// Rows only point into the shared list, counted from its newest sale, so joining an older page adds
// rows below the ones shown and leaves the scroll where it is.

#include "app_ui/src/sreens/pos_ui/unsent_sale.h"
#include "configuration/src/orders/sales_by_day.h"

#include <QAbstractListModel>
#include <QDate>

class PosHistoryModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { IsHeadingRole = Qt::UserRole + 1, IsFirstHeadingRole, UnsentRole, IsOlderRole };
  // UnsentRole of a row.
  enum Unsent { recorded = 0, waiting = 1, refused = 2 };

  using QAbstractListModel::QAbstractListModel;

  // Regroups `sales` and `unsent` (both oldest first) with "Today" meaning `today`.
  void setSales(SalesList sales, QDate today, UnsentSales unsent = {});
  // Where the sales older than the held ones stand, and why the last page of them failed.
  void setOlder(OlderSales older, QString error = {});

  int rowCount(const QModelIndex& parent = {}) const override;
  // DisplayRole: the heading text of a heading row, "No: <id>" of a sale row, "Not synced" or
  // "Refused: <reason>" of a sale the backend has not recorded, "Loading older sales…" or "Unable to
  // load older sales: <reason>" of the last row while older sales may follow.
  QVariant data(const QModelIndex& index, int role) const override;

  bool isHeading(int row) const { return rows_[std::size_t(row)].kind == Kind::heading; }
  // The row telling of the older sales.
  bool isOlderRow(int row) const { return rows_[std::size_t(row)].kind == Kind::older; }
  // The sale of a sale row.
  const SoldSale& sale(int row) const;
  const SalesList& sales() const { return sales_; }
  const UnsentSales& unsent() const { return unsent_; }
  OlderSales older() const { return older_; }
  const QString& olderError() const { return olderError_; }

 private:
  enum class Kind { heading, sale, unsent, older };
  struct Row {
    Kind kind;
    std::size_t position;  // the day for a heading; the sale's place from the newest otherwise
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> rowsOf(const std::vector<SalesDay>& recorded);
  // Takes `rows`, telling the views only what changed below the rows both share.
  void showRows(std::vector<Row> rows);

  SalesList sales_;
  UnsentSales unsent_;
  std::vector<SoldSale> unsentSold_;
  SoldSaleCompactor compactor_;
  OlderSales older_ = OlderSales::none;
  QString olderError_;
  std::vector<QDate> days_;
  std::vector<Row> rows_;
  QDate today_;
};

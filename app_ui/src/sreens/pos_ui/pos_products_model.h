#pragma once
// The products tab's cards as a list model: the lines shown (after the search, see posLineMatches) and
// which of them are in the cart. One row per line; the delegate paints the card, so 100,000 lines cost no widgets.

#include "app_ui/src/shared/lists/row_filter.h"
#include "configuration/src/data_models/stocks_data.h"

#include <QAbstractListModel>
#include <QSet>

class PosProductsModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { InCartRole = Qt::UserRole + 1 };

  using QAbstractListModel::QAbstractListModel;

  // Shows every line of `lines`.
  void setLines(StockList lines);
  // Shows the lines posLineMatches keeps for `search`, in order.
  void search(const QString& search);
  void setCart(const StockList& cart);

  const StockData& line(int row) const { return lines_.at(filter_.source(row)); }
  // The row's place in the whole list, whatever the search shows.
  int sourceRow(int row) const { return filter_.source(row); }
  // Changes whenever the lines are replaced (unique across models), so what was kept per source row
  // can be dropped.
  quint64 generation() const { return generation_; }
  bool inCart(const StockData& line) const { return line.id && cartIds_.contains(*line.id); }

  int rowCount(const QModelIndex& parent = {}) const override;
  // DisplayRole: the product's name; InCartRole: whether the line's id is in the cart.
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  StockList lines_;
  RowFilter filter_;
  QSet<qint64> cartIds_;
  quint64 generation_ = 0;
};

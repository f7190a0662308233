#include "app_ui/src/sreens/pos_ui/pos_products_model.h"

void PosProductsModel::setLines(StockList lines) {
  beginResetModel();
  lines_ = std::move(lines);
  endResetModel();
}

void PosProductsModel::setCart(const StockList& cart) {
  QSet<qint64> ids;
  for (const StockData& line : cart)
    if (line.id) ids.insert(*line.id);
  if (ids == cartIds_) return;
  cartIds_ = std::move(ids);
  if (!lines_.isEmpty()) emit dataChanged(index(0), index(int(lines_.size()) - 1), {InCartRole});
}

int PosProductsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(lines_.size()); }

QVariant PosProductsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= lines_.size()) return {};
  const StockData& stock = lines_.at(index.row());
  if (role == Qt::DisplayRole) return stock.productName().trimmed();
  if (role == InCartRole) return inCart(stock);
  return {};
}

/*
 * Keeps the cart-aware product list behind the card grid: every row goes through the filter to a
 * line in the full list, so a search changes what is shown without touching the lines themselves.
 * Replacing the lines resets the filter and takes a new generation, while a search leaves the
 * generation alone.
 */
#include "app_ui/src/sreens/pos_ui/pos_products_model.h"

#include "app_ui/src/sreens/pos_ui/pos_figures.h"

#include <atomic>

namespace {
// Unique across models, so a new model never passes for an old one.
quint64 nextLinesGeneration() {
  static std::atomic<quint64> last{0};
  return ++last;
}
}  // namespace

void PosProductsModel::setLines(StockList lines) {
  beginResetModel();
  lines_ = std::move(lines);
  filter_.newList();
  generation_ = nextLinesGeneration();
  endResetModel();
}

void PosProductsModel::search(const QString& search) {
  beginResetModel();
  filter_.search(lines_, search.toLower(), posSearchText);
  endResetModel();
}

void PosProductsModel::setCart(const StockList& cart) {
  QSet<qint64> ids;
  for (const StockData& line : cart)
    if (line.id) ids.insert(*line.id);
  // An unchanged set of ids repaints nothing, for example when only a quantity in the cart
  // changed.
  if (ids == cartIds_) return;
  cartIds_ = std::move(ids);
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {InCartRole});
}

int PosProductsModel::rowCount(const QModelIndex& parent) const {
  // A valid parent has no children, since the list is flat.
  return parent.isValid() ? 0 : filter_.count(lines_.size());
}

QVariant PosProductsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const StockData& stock = line(index.row());
  if (role == Qt::DisplayRole) return stock.productName().trimmed();
  if (role == InCartRole) return inCart(stock);
  return {};
}

#include "app_ui/src/sreens/pos_ui/pos_history_model.h"

void PosHistoryModel::setSales(SalesList sales, QDate today) {
  beginResetModel();
  sales_ = std::move(sales);
  today_ = today;
  days_ = salesByDay(sales_);
  rows_.clear();
  for (std::size_t d = 0; d < days_.size(); ++d) {
    rows_.push_back({true, d});
    for (const std::size_t position : days_[d].sales) rows_.push_back({false, position});
  }
  endResetModel();
}

int PosHistoryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant PosHistoryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || std::size_t(index.row()) >= rows_.size()) return {};
  const Row& row = rows_[std::size_t(index.row())];
  if (role == IsHeadingRole) return row.heading;
  if (role == IsFirstHeadingRole) return row.heading && row.position == 0;
  if (role != Qt::DisplayRole) return {};
  if (row.heading) return salesDayHeading(days_[row.position].day, today_);
  const auto& id = sales_[row.position].id;
  return QStringLiteral("No: ") + (id ? QString::number(*id) : QStringLiteral("null"));
}

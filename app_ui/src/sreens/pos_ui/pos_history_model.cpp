#include "app_ui/src/sreens/pos_ui/pos_history_model.h"

namespace {

// The unsent sales by day, newest first, in the order their day is first met walking back.
std::vector<SalesDay> unsentByDay(const UnsentSales& unsent) {
  std::vector<SalesDay> days;
  for (std::size_t i = unsent.size(); i-- > 0;) {
    if (!unsent[i].sale.orderDate) continue;
    const QDate day = unsent[i].sale.orderDate->date();
    auto group = std::find_if(days.begin(), days.end(), [&](const SalesDay& d) { return d.day == day; });
    if (group == days.end()) group = days.insert(days.end(), SalesDay{day, {}});
    group->sales.push_back(i);
  }
  return days;
}

}  // namespace

void PosHistoryModel::setSales(SalesList sales, QDate today, UnsentSales unsent) {
  beginResetModel();
  sales_ = std::move(sales);
  unsent_ = std::move(unsent);
  today_ = today;
  days_.clear();
  rows_.clear();
  const std::vector<SalesDay> recorded = salesByDay(sales_);
  std::vector<SalesDay> waiting = unsentByDay(unsent_);
  auto nextWaiting = waiting.begin();
  using Positions = std::vector<std::size_t>;
  const auto addDay = [&](QDate day, const Positions* unsentSales, const Positions* sold) {
    rows_.push_back({Kind::heading, days_.size()});
    days_.push_back(day);
    if (unsentSales)
      for (const std::size_t position : *unsentSales) rows_.push_back({Kind::unsent, position});
    if (sold)
      for (const std::size_t position : *sold) rows_.push_back({Kind::sale, position});
  };
  for (const SalesDay& day : recorded) {
    // Days of unsent sales later than this one come first; the unsent sales of this day lead it.
    for (; nextWaiting != waiting.end() && nextWaiting->day > day.day; ++nextWaiting)
      if (!nextWaiting->sales.empty()) addDay(nextWaiting->day, &nextWaiting->sales, nullptr);
    const auto same = std::find_if(waiting.begin(), waiting.end(), [&](const SalesDay& d) { return d.day == day.day; });
    if (same != waiting.end() && !same->sales.empty()) {
      addDay(day.day, &same->sales, &day.sales);
      same->sales.clear();
      if (same == nextWaiting) ++nextWaiting;
    } else {
      addDay(day.day, nullptr, &day.sales);
    }
  }
  for (; nextWaiting != waiting.end(); ++nextWaiting)
    if (!nextWaiting->sales.empty()) addDay(nextWaiting->day, &nextWaiting->sales, nullptr);
  endResetModel();
}

const DataOrderItem& PosHistoryModel::sale(int row) const {
  const Row& at = rows_[std::size_t(row)];
  return at.kind == Kind::unsent ? unsent_[at.position].sale : sales_[at.position];
}

int PosHistoryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant PosHistoryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || std::size_t(index.row()) >= rows_.size()) return {};
  const Row& row = rows_[std::size_t(index.row())];
  if (role == IsHeadingRole) return row.kind == Kind::heading;
  if (role == IsFirstHeadingRole) return row.kind == Kind::heading && row.position == 0;
  if (role == UnsentRole) {
    if (row.kind != Kind::unsent) return int(recorded);
    return int(unsent_[row.position].refusal ? refused : waiting);
  }
  if (role != Qt::DisplayRole) return {};
  if (row.kind == Kind::heading) return salesDayHeading(days_[row.position], today_);
  if (row.kind == Kind::unsent) {
    const auto& refusal = unsent_[row.position].refusal;
    return refusal ? QStringLiteral("Refused: ") + *refusal : QStringLiteral("Not synced");
  }
  const auto& id = sales_[row.position].id;
  return QStringLiteral("No: ") + (id ? QString::number(*id) : QStringLiteral("null"));
}

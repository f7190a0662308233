/*
 * Turns the recorded and the unsent sales into one flat vector of rows, each a kind and a
 * position, and answers the view from it. setSales regroups everything through rowsOf, while
 * setOlder replaces just the closing row; both pass the result to showRows, which compares it with
 * the rows held and emits the model signals. Recorded sales are counted from the newest, so their
 * rows stay equal when older sales are joined at the front of the list.
 */
#include "app_ui/src/sreens/pos_ui/pos_history_model.h"

#include <algorithm>

namespace {

// The unsent sales by day, newest first, in the order their day is first met walking back.
std::vector<SalesDay> unsentByDay(const UnsentSales& unsent) {
  std::vector<SalesDay> days;
  // The test runs before the decrement, so the body sees size - 1 down to 0 and an empty list
  // never enters it, although the index is unsigned.
  for (std::size_t i = unsent.size(); i-- > 0;) {
    if (!unsent[i].sale.orderDate) continue;
    const QDate day = unsent[i].sale.orderDate->date();
    auto group = std::find_if(days.begin(), days.end(), [&](const SalesDay& d) { return d.day == day; });
    // insert is used because it returns the new group's iterator, which the next line needs.
    if (group == days.end()) group = days.insert(days.end(), SalesDay{day, {}});
    group->sales.push_back(i);
  }
  return days;
}

}  // namespace

void PosHistoryModel::setSales(SalesList sales, QDate today, UnsentSales unsent) {
  sales_ = std::move(sales);
  unsent_ = std::move(unsent);
  unsentSold_.clear();
  // Kept parallel to unsent_: one position finds both the refusal there and the compacted sale
  // here.
  for (const UnsentSale& waiting : unsent_) unsentSold_.push_back(compactor_.compact(waiting.sale));
  today_ = today;
  showRows(rowsOf(salesByDay(sales_)));
}

void PosHistoryModel::setOlder(OlderSales older, QString error) {
  older_ = older;
  olderError_ = std::move(error);
  std::vector<Row> rows = rows_;
  if (!rows.empty() && rows.back().kind == Kind::older) rows.pop_back();
  // Position 0 makes this row equal to an earlier closing row. Going from loading to failed
  // therefore moves no rows, and the dataChanged in showRows refreshes the text.
  if (older_ != OlderSales::none && !sales_.empty()) rows.push_back({Kind::older, 0});
  showRows(std::move(rows));
}

std::vector<PosHistoryModel::Row> PosHistoryModel::rowsOf(const std::vector<SalesDay>& recorded) {
  std::vector<Row> rows;
  days_.clear();
  std::vector<SalesDay> waiting = unsentByDay(unsent_);
  auto nextWaiting = waiting.begin();
  using Positions = std::vector<std::size_t>;
  // With 5 sales, list index 4 becomes position 0 and index 1 becomes position 3; sale() turns 3
  // back into 5 - 1 - 3 = 1. For an empty list this wraps round, but it is read only for recorded
  // sales.
  const std::size_t newest = sales_.size() - 1;
  const auto addDay = [&](QDate day, const Positions* unsentSales, const Positions* sold) {
    rows.push_back({Kind::heading, days_.size()});
    days_.push_back(day);
    if (unsentSales)
      for (const std::size_t position : *unsentSales) rows.push_back({Kind::unsent, position});
    if (sold)
      for (const std::size_t position : *sold) rows.push_back({Kind::sale, newest - position});
  };
  for (const SalesDay& day : recorded) {
    // Days of unsent sales later than this one come first; the unsent sales of this day lead it.
    for (; nextWaiting != waiting.end() && nextWaiting->day > day.day; ++nextWaiting)
      if (!nextWaiting->sales.empty()) addDay(nextWaiting->day, &nextWaiting->sales, nullptr);
    // The whole list is searched because unsent days stand in the order they were met, which need
    // not be by date. Emptying a group marks it as shown, so the loops around this skip it.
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
  if (older_ != OlderSales::none && !sales_.empty()) rows.push_back({Kind::older, 0});
  return rows;
}

void PosHistoryModel::showRows(std::vector<Row> rows) {
  // Rows compare by kind and position, not by content. Old heading, 0, 1, older against new
  // heading, 0, 1, 2, older share 3 rows: one is removed and two are inserted. A new sale can
  // leave the leading rows equal too, and the closing dataChanged makes them show their new
  // content.
  const std::size_t shared =
      std::size_t(std::mismatch(rows_.begin(), rows_.end(), rows.begin(), rows.end()).first - rows_.begin());
  if (shared == 0 && !rows_.empty() && !rows.empty()) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    return;
  }
  if (shared < rows_.size()) {
    // The last row is inclusive, hence the - 1, and the vector may change only between the begin
    // and end calls.
    beginRemoveRows({}, int(shared), int(rows_.size()) - 1);
    rows_.resize(shared);
    endRemoveRows();
  }
  if (shared < rows.size()) {
    beginInsertRows({}, int(shared), int(rows.size()) - 1);
    rows_ = std::move(rows);
    endInsertRows();
  }
  // The rows kept may show other texts (a new day is "Today", a sale was answered again).
  if (shared > 0) emit dataChanged(index(0), index(int(shared) - 1));
}

const SoldSale& PosHistoryModel::sale(int row) const {
  // Only for sale and unsent rows: a heading's position counts days and would pick an unrelated
  // sale. The row is not range-checked.
  const Row& at = rows_[std::size_t(row)];
  return at.kind == Kind::unsent ? unsentSold_[at.position] : sales_[sales_.size() - 1 - at.position];
}

int PosHistoryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant PosHistoryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || std::size_t(index.row()) >= rows_.size()) return {};
  const Row& row = rows_[std::size_t(index.row())];
  if (role == IsHeadingRole) return row.kind == Kind::heading;
  if (role == IsFirstHeadingRole) return row.kind == Kind::heading && row.position == 0;
  if (role == IsOlderRole) return row.kind == Kind::older;
  if (role == UnsentRole) {
    // Headings and the closing row answer recorded as well, so this role alone does not identify a
    // sale.
    if (row.kind != Kind::unsent) return int(recorded);
    return int(unsent_[row.position].refusal ? refused : waiting);
  }
  if (role != Qt::DisplayRole) return {};
  switch (row.kind) {
    case Kind::heading: return salesDayHeading(days_[row.position], today_);
    case Kind::unsent: {
      const auto& refusal = unsent_[row.position].refusal;
      return refusal ? QStringLiteral("Refused: ") + *refusal : QStringLiteral("Not synced");
    }
    case Kind::older:
      return older_ == OlderSales::failed ? QStringLiteral("Unable to load older sales: ") + olderError_
                                          : QStringLiteral("Loading older sales…");
    case Kind::sale: break;
  }
  const auto& id = sale(index.row()).id;
  return QStringLiteral("No: ") + (id ? QString::number(*id) : QStringLiteral("null"));
}

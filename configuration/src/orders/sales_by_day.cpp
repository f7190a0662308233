/*
 * Groups sales by day in one backward pass and words the heading of a day. The groups hold
 * positions, not sales, so they are meaningful only with the list they were built from.
 */
#include "configuration/src/orders/sales_by_day.h"

#include "configuration/src/utils.h"

#include <QHash>

std::vector<SalesDay> salesByDay(const SalesList& sales) {
  std::vector<SalesDay> days;
  QHash<QDate, std::size_t> groupOf;
  // Testing before the decrement lets the unsigned index reach 0 and stop, and an empty list never
  // enters the loop.
  for (std::size_t i = sales.size(); i-- > 0;) {
    const auto& date = sales[i].orderDate;
    if (!date || !date->isValid()) continue;
    const QDate day = date->date();
    auto found = groupOf.find(day);
    if (found == groupOf.end()) {
      // The hash stores an index because push_back may move the groups; size() is taken before the
      // push, so the first day gets 0.
      found = groupOf.insert(day, days.size());
      days.push_back(SalesDay{day, {}});
    }
    days[*found].sales.push_back(i);
  }
  return days;
}

QString salesDayHeading(const QDate& day, const QDate& today) {
  if (day == today) return QStringLiteral("Today");
  return orderFormattedDate(std::optional<QDate>(day));
}

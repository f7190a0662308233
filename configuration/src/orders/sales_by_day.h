#pragma once
// The sales history's days: newest sale first, one group per calendar day of the sale's order date.

#include "configuration/src/orders/sales_list.h"

#include <QDate>
#include <QString>

#include <cstddef>
#include <vector>

struct SalesDay {
  QDate day;
  std::vector<std::size_t> sales;  // positions in the list, newest first
};

// Walks the list (oldest first) from its end. Each sale with an order date joins the group of its day
// (the day as written for a date without a zone, the UTC day for one with a zone); a sale without a
// date is left out. Groups come in the order their day was first met.
std::vector<SalesDay> salesByDay(const SalesList& sales);

// "Today" for `today`'s date, otherwise the long date ("Wednesday, May 1, 2024").
QString salesDayHeading(const QDate& day, const QDate& today);

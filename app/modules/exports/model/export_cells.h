#pragma once
// Cells as a spreadsheet reads them back: money as a plain decimal with two places ("1234.50", no
// thousands separator, no currency), dates as yyyy-mm-dd, none as an empty cell.

#include <QDate>
#include <QString>

#include <optional>

QString plainMoney(double amount);
QString plainMoney(const std::optional<double>& amount);
// Whole cents, so "-0.05" keeps its sign and a share of a discount adds up exactly.
QString plainMoneyCents(qint64 cents);
QString plainCount(const std::optional<qint64>& count);
QString isoDay(const std::optional<QDate>& day);

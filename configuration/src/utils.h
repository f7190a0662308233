#pragma once
// Money and date texts shown throughout the application, and opening web pages in the browser.

#include <QDateTime>
#include <QString>

#include <optional>

// The amount in whole cents with thousands separators and two decimals: 1234.5 gives "1,234.50",
// -1.25 gives "-1.25". Half a cent rounds away from zero.
QString moneyNumber(double amount);
// "Ksh " followed by moneyNumber: "Ksh 1,234.50".
QString money(double amount);

// The long date of orders and sales in US English, "Tuesday, March 5, 2024"; empty for none or an
// invalid date.
QString orderFormattedDate(const std::optional<QDateTime>& date);
QString orderFormattedDate(const std::optional<QDate>& date);

// Opens an http or https address in the system browser. Anything else (files, custom schemes,
// malformed text) is ignored silently. Returns whether the address was handed to the platform.
bool launchWeb(const QString& address);

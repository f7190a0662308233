/*
 * Formats amounts and dates the same way whatever the system's language, and passes web addresses
 * to the browser once they have been checked.
 */
#include "configuration/src/utils.h"

#include <QDesktopServices>
#include <QLocale>
#include <QUrl>

#include <cmath>

namespace {

// "1234567" -> "1,234,567": a separator after every run of digits followed by whole groups of three.
QString withThousandsSeparators(const QString& digits) {
  QString out;
  out.reserve(digits.size() + digits.size() / 3);
  for (qsizetype i = 0; i < digits.size(); ++i) {
    // For "1234567" commas go in at i = 1 (6 digits left) and i = 4 (3 left); i > 0 keeps "123"
    // from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += QLatin1Char(',');
    out += digits[i];
  }
  return out;
}

}  // namespace

QString moneyNumber(double amount) {
  // NaN and infinity leave here because converting them to int below would be undefined.
  if (std::isnan(amount)) return QStringLiteral("NaN");
  if (std::isinf(amount)) return amount < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
  const double cents = std::round(std::fabs(amount) * 100);  // std::round goes half away from zero
  const double whole = std::floor(cents / 100);
  const int rest = int(cents - whole * 100);
  // The sign is decided after rounding: -0.004 becomes 0 cents and shows as "0.00", not "-0.00".
  const QString sign = amount < 0 && cents != 0 ? QStringLiteral("-") : QString();
  // Format 'f' avoids an exponent for large amounts, and the padding turns 5 cents into "05".
  return sign + withThousandsSeparators(QString::number(whole, 'f', 0)) + QLatin1Char('.') +
         QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
}

QString money(double amount) { return QStringLiteral("Ksh ") + moneyNumber(amount); }

QString orderFormattedDate(const std::optional<QDate>& date) {
  if (!date || !date->isValid()) return {};
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(*date, QStringLiteral("dddd, MMMM d, yyyy"));
}

QString orderFormattedDate(const std::optional<QDateTime>& date) {
  if (!date || !date->isValid()) return {};
  return orderFormattedDate(std::optional<QDate>(date->date()));
}

bool launchWeb(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return false;
  return QDesktopServices::openUrl(url);
}

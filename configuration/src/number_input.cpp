/*
 * Filters what a number field keeps after an edit, without state: the amount filter takes or
 * refuses the new text whole (".5" and "" pass, "1.234" restores the old text), while the quantity
 * filter rebuilds it character by character, so "0a70" becomes "70".
 */
#include "configuration/src/number_input.h"

#include <QRegularExpression>

QString keptAmountText(const QString& before, const QString& after) {
  // The anchored pattern must cover the whole text; unanchored, "12a" would pass because part of
  // it matches.
  static const QRegularExpression amount(
      QRegularExpression::anchoredPattern(QStringLiteral(R"([0-9]*(\.[0-9]{0,2})?)")));
  return amount.match(after).hasMatch() ? after : before;
}

QString keptSaleQuantityText(const QString&, const QString& after) {
  QString digits;
  for (const QChar c : after)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && (c != QLatin1Char('0') || !digits.isEmpty())) digits += c;
  return digits;
}

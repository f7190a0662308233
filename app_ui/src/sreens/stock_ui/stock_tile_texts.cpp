/*
 * Builds the tile texts as plain strings from one stock line or one product and keeps no state
 * between calls. A missing name list or strength takes its label and separator with it, while a
 * missing quantity reads as 0.
 */
#include "app_ui/src/sreens/stock_ui/stock_tile_texts.h"

#include "app_ui/src/shared/placeholder/discounted_money.h"
#include "configuration/src/utils.h"

PriceText stockPriceText(const StockData& line) {
  if (line.isOnPromotion()) {
    // Both amounts are dereferenced, which relies on isOnPromotion() being true only when both are
    // set.
    const DiscountedMoneyParts parts = discountedMoneyParts(*line.promotionAmt, *line.sellingPrice);
    return {parts.currency + parts.price, parts.discounted};
  }
  return {QString(), line.sellingPrice ? money(*line.sellingPrice) : QString()};
}

QString stockSubtitleLead(const StockData& line) {
  QString text;
  if (line.hasStrength()) text += QStringLiteral("Strength : ") + line.strengthText() + QLatin1Char('\n');
  // Ends in the separator because the price pieces are painted straight after it.
  return text + QStringLiteral("QTY ") + QString::number(line.quantity.value_or(0)) + QStringLiteral(" • ");
}

QString stockSearchSubtitle(const StockData& line) {
  QString text = QStringLiteral("QTY ") + QString::number(line.quantity.value_or(0)) + QStringLiteral(" • ") +
                 (line.sellingPrice ? money(*line.sellingPrice) : QString());
  if (line.hasStrength()) text += QStringLiteral("  •  ") + line.strengthText();
  return text;
}

QString productSubtitle(const ProductData& product) {
  const QString names = product.alternativeNamesText();
  const QString strengths = product.strengthsText();
  QString text;
  if (!names.isEmpty()) text += QStringLiteral("Other Names : ") + names;
  // Strengths alone must not start with a dot, so the separator needs both parts.
  if (!names.isEmpty() && !strengths.isEmpty()) text += QStringLiteral(" • ");
  if (!strengths.isEmpty()) text += QStringLiteral("Strength : ") + strengths;
  return text;
}

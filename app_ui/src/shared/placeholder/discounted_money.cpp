/*
 * Builds a price label as rich text from four pieces: currency, struck-through price, gap and
 * reduced price. discountedMoneyParts makes the plain pieces, discountedMoneyHtml wraps each in a
 * styled span, and discountedMoney puts the result in a label.
 */
#include "app_ui/src/shared/placeholder/discounted_money.h"

#include "configuration/src/utils.h"

#include <QLabel>

namespace {

// Fields that are not set are left out, so the label's own look applies. Size 14 and weight 700
// give "font-size: 14px; font-weight: 700; "; the closing semicolon lets the caller append another
// property.
QString css(const std::optional<MoneyTextStyle>& style) {
  if (!style) return {};
  QString out;
  if (style->color) out += QStringLiteral("color: %1; ").arg(style->color->name(QColor::HexArgb));
  if (style->pixelSize) out += QStringLiteral("font-size: %1px; ").arg(*style->pixelSize);
  if (style->weight) out += QStringLiteral("font-weight: %1; ").arg(*style->weight);
  return out;
}

QString span(const QString& text, const QString& style) {
  // Both arguments go in with one arg() call, so a "%1" inside the text would not be replaced in
  // turn.
  return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text.toHtmlEscaped());
}

}  // namespace

DiscountedMoneyParts discountedMoneyParts(double promotionAmount, double price) {
  // A price of 200 with a promotion of 50 shows 150 last: the promotion is an amount, not a
  // percentage.
  return {QStringLiteral("Ksh "), moneyNumber(price), QStringLiteral(" "), moneyNumber(price - promotionAmount)};
}

QString discountedMoneyHtml(double promotionAmount, double price, const std::optional<MoneyTextStyle>& style) {
  const auto parts = discountedMoneyParts(promotionAmount, price);
  const QString base = css(style);
  // Spaces must survive: the currency ends in one and the gap is one.
  return QStringLiteral("<span style=\"white-space: pre;\">") + span(parts.currency, base) +
         span(parts.price, base + QStringLiteral("text-decoration: line-through;")) + span(parts.gap, base) +
         span(parts.discounted, base) + QStringLiteral("</span>");
}

QLabel* discountedMoney(double promotionAmount, double price, const std::optional<MoneyTextStyle>& style, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName("DiscountedMoney");
  label->setTextFormat(Qt::RichText);
  label->setText(discountedMoneyHtml(promotionAmount, price, style));
  return label;
}

#pragma once
// The price struck through, then the price after the promotion: "Ksh ~~200.00~~ 150.00".
#include <QColor>
#include <QString>
#include <optional>

class QLabel;
class QWidget;

struct MoneyTextStyle {
  std::optional<QColor> color{};
  std::optional<int> pixelSize{};
  std::optional<int> weight{};  // CSS weight: 400 normal, 700 bold
};

// The four pieces of the text, in order.
struct DiscountedMoneyParts {
  QString currency;    // "Ksh "
  QString price;       // struck through
  QString gap;         // " "
  QString discounted;  // price minus the promotion amount
};

DiscountedMoneyParts discountedMoneyParts(double promotionAmount, double price);
// The rich text: every piece in `style`, the price also struck through.
QString discountedMoneyHtml(double promotionAmount, double price, const std::optional<MoneyTextStyle>& style = std::nullopt);
QLabel* discountedMoney(double promotionAmount, double price, const std::optional<MoneyTextStyle>& style = std::nullopt,
                        QWidget* parent = nullptr);

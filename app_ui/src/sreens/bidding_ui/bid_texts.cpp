/*
 * Turns a bid order's date and an item's fields into display texts; a missing or unreadable source
 * gives an empty text, while the bid count is shown even at 0.
 */
#include "app_ui/src/sreens/bidding_ui/bid_texts.h"

#include "configuration/src/data_models/json_text_form.h"
#include "configuration/src/utils.h"

#include <QDateTime>

QString bidCreatedDateText(const Json& createdDate) {
  bool ok = false;
  // The whole text must be one integer: "1700000000000" reads, "2023-11-14" does not.
  const qint64 ms = jsonTextForm(createdDate).toLongLong(&ok);
  if (!ok) return {};
  return orderFormattedDate(std::optional<QDateTime>(QDateTime::fromMSecsSinceEpoch(ms).toLocalTime()));
}

QString bidItemTitleHtml(const OrderBidItem& item) {
  if (!item.product) return {};
  // Name and brand are escaped because the result is markup: a "<" in a name must not open a tag.
  return item.product->name.value_or(QString()).trimmed().toHtmlEscaped() +
         QStringLiteral(" • <span style=\"color:#8a8a8a; font-size:small\">") +
         item.product->brand.value_or(QString()).toHtmlEscaped() + QStringLiteral("</span>");
}

QString bidItemQuantityText(const OrderBidItem& item) {
  return item.quantity ? QStringLiteral("Quantity: ") + QString::number(*item.quantity) : QString();
}

QString bidCountText(const OrderBidItem& item) { return QStringLiteral("Bids: ") + QString::number(item.bidCount()); }

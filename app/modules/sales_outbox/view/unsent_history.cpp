/*
 * Shows unsent sales as history entries and lowers the displayed stock by the units they hold.
 * Each entry is rebuilt from the stored request body, with names and brands taken from the labels
 * kept beside it. Missing or mistyped fields are left empty rather than failing the entry, so a
 * sale with a damaged body still appears with its date.
 */
#include "app/modules/sales_outbox/view/unsent_history.h"

namespace {

std::optional<QString> textAt(const Json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  const auto at = object.find(key);
  if (at == object.end() || !at->is_string()) return std::nullopt;
  return QString::fromStdString(at->get<std::string>());
}

// Accepts integers and fractions alike and converts to T, so 2.5 read as qint64 gives 2.
template <typename T>
std::optional<T> numberAt(const Json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  const auto at = object.find(key);
  if (at == object.end() || !at->is_number()) return std::nullopt;
  return at->get<T>();
}

OrderDetailData soldLine(const Json& line, const Json& label) {
  OrderDetailData detail;
  detail.quantity = numberAt<qint64>(line, "quantity");
  detail.itemPrice = numberAt<double>(line, "item_price");
  detail.totalPrice = numberAt<double>(line, "total_price");
  OrderItemStockData stock;
  stock.id = numberAt<qint64>(line, "stock_id");
  // Without a product id the product stays unset, and the label's name and brand are not shown.
  if (const auto productId = numberAt<qint64>(line, "product_id")) {
    OrderItemProduct product;
    product.id = *productId;
    product.name = textAt(label, "name");
    product.brand = textAt(label, "brand");
    stock.product = std::move(product);
  }
  detail.stocks.push_back(std::move(stock));
  return detail;
}

DataOrderItem historyEntry(const OutboxSale& sale) {
  const Json body = Json::parse(sale.body.begin(), sale.body.end(), nullptr, false);
  DataOrderItem item;
  // Held like the backend's zone-free dates: the wall-clock time of the till.
  item.orderDate = parseOrderDate(sale.soldAt.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
  item.orderType = textAt(body, "order_type");
  item.paymentAmount = numberAt<double>(body, "payment_amount");
  // Kept as raw JSON, whatever its type; null when the body has none.
  item.paymentStatus = body.is_object() && body.contains("payment_status") ? body["payment_status"] : Json(nullptr);
  item.paymentType = textAt(body, "payment_method");
  item.paymentRef = textAt(body, "payment_ref");
  if (const auto placedBy = textAt(body, "placed_by")) item.createdBy = placedBy->toStdString();
  if (body.is_object() && body.contains("order_details") && body["order_details"].is_array()) {
    const Json& lines = body["order_details"];
    // Labels match lines by position, so both lists must keep the same order. With three lines and
    // two labels, the third line gets a null label and therefore no name or brand.
    for (std::size_t i = 0; i < lines.size(); ++i)
      item.orderDetails.push_back(
          soldLine(lines[i], sale.labels.is_array() && i < sale.labels.size() ? sale.labels[i] : Json(nullptr)));
  }
  return item;
}

}  // namespace

UnsentSales unsentHistory(const OutboxSales& sales) {
  UnsentSales entries;
  entries.reserve(sales.size());
  for (const OutboxSale& sale : sales) {
    UnsentSale entry{sale.clientSaleId, historyEntry(sale), std::nullopt};
    // An unset refusal tells the reader of the entry that the sale was not refused.
    if (sale.status == OutboxSale::Status::refused) entry.refusal = sale.reason;
    entries.push_back(std::move(entry));
  }
  return entries;
}

// Works on a copy and leaves the given list as it was. A line with 5 in stock and 2 units waiting
// shows 3; with 2 in stock and 3 waiting it shows 0, never a negative count. A missing quantity
// counts as 0, and lines without an id or without waiting units keep their value.
StockList lowerByUnitsWaiting(const StockList& stock, const QHash<qint64, qint64>& units) {
  if (units.isEmpty()) return stock;
  StockList lowered = stock;
  for (StockData& line : lowered) {
    if (!line.id) continue;
    const auto waiting = units.constFind(*line.id);
    if (waiting == units.constEnd()) continue;
    line.quantity = std::max<qint64>(0, line.quantity.value_or(0) - *waiting);
  }
  return lowered;
}

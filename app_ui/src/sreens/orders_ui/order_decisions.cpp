/*
 * Collects the user's decisions per order line and turns them into JSON request bodies. Entries
 * sit in a vector searched from the front, which keeps the order of first touch; one of the two
 * list builders flattens them into an array, and the matching body function wraps that array next
 * to the order status. Lines without an entry appear in neither array.
 */
#include "app_ui/src/sreens/orders_ui/order_decisions.h"

#include "configuration/src/orders/order_status.h"

namespace {

// A missing value becomes JSON null, so the key stays in the object.
Json decisionJson(const std::optional<qint64>& value) { return value ? Json(*value) : Json(); }
Json decisionJson(const std::optional<double>& value) { return value ? Json(*value) : Json(); }

// The result points into `lines` and lives no longer than that vector. Two missing ids compare
// equal, so a missing id finds the first line without one.
const OrderDetailData* decidedLine(const std::vector<OrderDetailData>& lines, std::optional<qint64> id) {
  for (const OrderDetailData& line : lines)
    if (line.id == id) return &line;
  return nullptr;
}

}  // namespace

const LineDecision* OrderDecisions::find(std::optional<qint64> lineId) const {
  for (const Entry& e : entries_)
    if (e.first == lineId) return &e.second;
  return nullptr;
}

// Finds or creates the entry. The reference may dangle once another entry is appended, so use it
// at once, as the setters do.
LineDecision& OrderDecisions::entry(std::optional<qint64> lineId) {
  for (Entry& e : entries_)
    if (e.first == lineId) return e.second;
  entries_.emplace_back(lineId, LineDecision{});
  return entries_.back().second;
}

std::optional<qint64> wholeNumber(const QString& typed) {
  const QString text = typed.trimmed();
  if (text.isEmpty()) return std::nullopt;
  // Skips one leading sign: "+12" is checked from index 1 and gives 12, while a lone "+" is
  // rejected by the next check.
  const int digitsFrom = text.front() == QLatin1Char('+') || text.front() == QLatin1Char('-') ? 1 : 0;
  if (text.size() == digitsFrom) return std::nullopt;
  for (int i = digitsFrom; i < text.size(); ++i)
    if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) return std::nullopt;
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);  // too many digits does not fit: not a quantity
  if (!ok) return std::nullopt;
  return value;
}

Json partialAcceptanceLines(const std::vector<OrderDetailData>& lines, const OrderDecisions& decisions) {
  Json list = Json::array();
  for (const auto& [id, decision] : decisions.entries()) {
    const OrderDetailData* line = decidedLine(lines, id);
    // An entry holding just a typed quantity counts as accepted, matching the button state the
    // dialog shows.
    const bool accepted = decision.accepted.value_or(true);
    const std::optional<qint64> typed = decision.amount ? wholeNumber(*decision.amount) : std::nullopt;
    QString status = orderStatusText(OrderStatus::accepted);
    // Read in place rather than through a copied optional, which GCC's optimiser wrongly takes for
    // uninitialised.
    Json amount = line ? decisionJson(line->quantity) : Json();
    // Denial is tested first, so it wins over a typed quantity. With 10 ordered and "4" typed, an
    // accepted line sends 4, a denied one 10; with "4x" typed, an accepted line sends 10.
    if (!accepted) {
      status = QStringLiteral("DENIED");
    } else if (typed) {
      status = orderStatusText(OrderStatus::partiallyAccepted);
      amount = *typed;
    }
    const OrderItemProduct* product = line ? line->product() : nullptr;
    Json object = Json::object();
    object["id"] = decisionJson(id);
    object["status"] = status.toStdString();
    object["price"] = decisionJson(line ? line->itemPrice : std::nullopt);
    object["amount"] = amount;
    object["name"] = product && product->name ? Json(product->name->toStdString()) : Json();
    list.push_back(std::move(object));
  }
  return list;
}

Json refusedDeliveryLines(const OrderDecisions& decisions) {
  Json list = Json::array();
  for (const auto& [id, decision] : decisions.entries()) {
    // An unset optional differs from false, so an entry without a pressed button is skipped along
    // with the accepted ones.
    if (decision.accepted != false) continue;
    Json object = Json::object();
    object["id"] = decisionJson(id);
    list.push_back(std::move(object));
  }
  return list;
}

Json orderStatusBody(const QString& status) {
  Json body = Json::object();
  body["order_status"] = status.toStdString();
  return body;
}

Json deliveryBody(const Json& refusedLines) {
  Json body = orderStatusBody(orderStatusText(OrderStatus::delivered));
  if (!refusedLines.empty()) body["backorder"] = refusedLines;
  return body;
}

Json partialAcceptanceBody(const Json& lines) {
  Json body = orderStatusBody(orderStatusText(OrderStatus::partiallyAccepted));
  body["partially_accepted"] = lines;
  return body;
}

#pragma once
// What the user decided line by line in the order items dialog, and the request bodies built from it.

#include "configuration/src/json_read.h"
#include "configuration/src/orders/data_order_model.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// One line's entry: "Accept"/"Deny" pressed last, and the new quantity as typed so far.
struct LineDecision {
  std::optional<bool> accepted;
  std::optional<QString> amount;

  bool operator==(const LineDecision&) const = default;
};

// Entries keyed by line id, in the order the lines were first touched. A line never touched has none.
class OrderDecisions {
 public:
  using Entry = std::pair<std::optional<qint64>, LineDecision>;

  void setAccepted(std::optional<qint64> lineId, bool accepted) { entry(lineId).accepted = accepted; }
  void setAmount(std::optional<qint64> lineId, const QString& typed) { entry(lineId).amount = typed; }
  const LineDecision* find(std::optional<qint64> lineId) const;
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

 private:
  LineDecision& entry(std::optional<qint64> lineId);
  std::vector<Entry> entries_;
};

// The typed quantity when it is a whole decimal number ("3", " 12 ", "+4"); none for "3x", "2.5", "".
std::optional<qint64> wholeNumber(const QString& typed);

// One object per entry, in entry order: {"id", "status", "price", "amount", "name"}. Denied lines keep
// their ordered quantity; accepted ones take the typed quantity when it is a whole number
// ("PARTIALLY-ACCEPTED"), else the ordered one ("ACCEPTED").
Json partialAcceptanceLines(const std::vector<OrderDetailData>& lines, const OrderDecisions& decisions);
// {"id"} of every denied line, in entry order; untouched and accepted lines are taken.
Json refusedDeliveryLines(const OrderDecisions& decisions);

// Bodies of PUT /orders/<id>, keys in the order the backend reads them.
Json orderStatusBody(const QString& status);
// "backorder" only when some lines were refused.
Json deliveryBody(const Json& refusedLines);
Json partialAcceptanceBody(const Json& lines);

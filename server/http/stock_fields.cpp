#include "server/http/stock_fields.h"

#include "server/common/local_time.h"
#include "server/common/money.h"
#include "server/http/http_error.h"
#include "server/http/json_fields.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

constexpr long long kMaxUnits = 1'000'000'000;
constexpr long long kMaxMonths = 1200;
constexpr TextRule kStrength{100, true};
// Expiry dates between 1970 and 2200: anything else is a typing slip, not a batch.
constexpr long long kLatestExpiryMs = 7'258'118'400'000;

std::optional<long long> count(const JsonFields& fields, std::string_view key, long long max) {
  const auto value = fields.optionalInteger(key);
  if (value && (*value < 0 || *value > max))
    throw HttpError::badRequest("Field '" + std::string(key) + "' is out of range");
  return value;
}

long long requiredCount(const JsonFields& fields, std::string_view key, long long max) {
  fields.value(key);  // 400 when missing or null
  return *count(fields, key, max);
}

std::optional<long long> amount(const JsonFields& fields, std::string_view key) {
  if (!fields.has(key)) return std::nullopt;
  // Amounts are JSON numbers here; a text that reads as one is still a wrong kind.
  const Json& value = fields.value(key);
  const auto cents = value.is_number() ? centsFromJson(value) : std::nullopt;
  if (!cents) throw HttpError::badRequest("Field '" + std::string(key) + "' must be an amount");
  return cents;
}

std::optional<double> taxRate(const JsonFields& fields) {
  if (!fields.has("taxRate")) return std::nullopt;
  const double rate = fields.number("taxRate");
  if (!(rate >= 0 && rate <= 100)) throw HttpError::badRequest("Field 'taxRate' must be a percentage");
  return rate;
}

// The add form sends a local calendar date ("2025-05-01"), the edit form epoch milliseconds.
std::optional<long long> expiry(const JsonFields& fields, int utcOffsetMinutes) {
  if (!fields.has("expiry_date")) return std::nullopt;
  const Json& value = fields.value("expiry_date");
  std::optional<long long> ms;
  if (value.is_number_integer())
    ms = fields.integer("expiry_date");
  else if (value.is_string())
    ms = parseLocalDateTime(checkedText("expiry_date", value.get<std::string>(), {40, false}), utcOffsetMinutes);
  if (!ms || *ms < 0 || *ms > kLatestExpiryMs)
    throw HttpError::badRequest("Field 'expiry_date' must be a date (YYYY-MM-DD)");
  return ms;
}

Id idInside(const JsonFields& fields, std::string_view key) {
  const Json& object = fields.value(key);
  if (!object.is_object()) throw HttpError::badRequest("Field '" + std::string(key) + "' must be an object");
  const Id id = JsonFields(object).integer("id");
  if (id <= 0) throw HttpError::badRequest("Field '" + std::string(key) + "' must name an id");
  return id;
}
}  // namespace

NewStockLine readNewStockLine(const Json& element, int utcOffsetMinutes) {
  const JsonFields fields(element);
  fields.allowOnly({"product", "quantity", "alert_quantity", "branch", "expiry_date", "notification_period",
                    "selling_price", "cost_price", "isTaxable", "taxRate", "strength", "desired_quantity"});
  NewStockLine line;
  line.productId = idInside(fields, "product");
  line.quantity = requiredCount(fields, "quantity", kMaxUnits);
  line.alertQuantity = count(fields, "alert_quantity", kMaxUnits);
  line.desiredQuantity = count(fields, "desired_quantity", kMaxUnits);
  line.notificationPeriod = count(fields, "notification_period", kMaxMonths);
  line.sellingPriceCents = amount(fields, "selling_price");
  line.costPriceCents = amount(fields, "cost_price");
  line.taxable = fields.has("isTaxable") && fields.flag("isTaxable");
  line.taxRate = taxRate(fields);
  line.strength = fields.optionalText("strength", kStrength);
  line.expiryMs = expiry(fields, utcOffsetMinutes);
  return line;
}

std::optional<Id> branchNamedBy(const Json& element) {
  const JsonFields fields(element);
  if (!fields.has("branch")) return std::nullopt;
  return idInside(fields, "branch");
}

void applyStockChange(const Json& body, StockRow& line, int utcOffsetMinutes) {
  const JsonFields fields(body);
  fields.allowOnly({"quantity", "selling_price", "alert_quantity", "desired_quantity", "cost_price", "expiry_date",
                    "notification_period", "taxRate", "isTaxable", "strength", "promotion_amt", "promotion"});
  if (body.empty()) throw HttpError::badRequest("Nothing to update");
  if (fields.present("quantity")) line.quantity = requiredCount(fields, "quantity", kMaxUnits);
  if (fields.present("alert_quantity")) line.alertQuantity = count(fields, "alert_quantity", kMaxUnits);
  if (fields.present("desired_quantity")) line.desiredQuantity = count(fields, "desired_quantity", kMaxUnits);
  if (fields.present("notification_period")) line.notificationPeriod = count(fields, "notification_period", kMaxMonths);
  if (fields.present("selling_price")) line.sellingPriceCents = amount(fields, "selling_price");
  if (fields.present("cost_price")) line.costPriceCents = amount(fields, "cost_price");
  if (fields.present("taxRate")) line.taxRate = taxRate(fields);
  if (fields.present("isTaxable")) line.taxable = fields.has("isTaxable") && fields.flag("isTaxable");
  if (fields.present("strength")) line.strength = fields.optionalText("strength", kStrength);
  if (fields.present("expiry_date")) line.expiryMs = expiry(fields, utcOffsetMinutes);

  if (fields.present("promotion")) {
    line.promotion = fields.has("promotion") && fields.flag("promotion");
    // Setting a discount needs its amount; clearing one keeps whatever amount is sent (0).
    if (line.promotion && !fields.has("promotion_amt")) throw HttpError::badRequest("Enter the discount amount");
  }
  if (fields.present("promotion_amt")) line.promotionAmtCents = amount(fields, "promotion_amt");
  if (line.promotion && line.promotionAmtCents && line.sellingPriceCents &&
      *line.promotionAmtCents > *line.sellingPriceCents)
    throw HttpError::badRequest("The discount cannot be more than the selling price");
}

}  // namespace selvarinex::server

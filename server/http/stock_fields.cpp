/*
 * Turns the JSON of stock requests into typed values, refusing bad input with a 400. Optional
 * figures go through LineFields, whose readers give no value for a key that is missing or null and
 * otherwise check its kind and range. Adding builds a fresh line from one array element, while a
 * change overwrites the sent keys of a row the caller has loaded and then compares discount and
 * price on the merged result. The database is not touched here, so saving is up to the caller once
 * these functions have returned.
 */
#include "server/http/stock_fields.h"

#include "server/common/figure_limits.h"
#include "server/common/local_time.h"
#include "server/common/money.h"
#include "server/http/http_error.h"
#include "server/http/json_fields.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

// A hundred years in months, the upper bound for the expiry notification period.
constexpr long long kMaxMonths = 1200;
constexpr TextRule kStrength{100, true};
// Expiry dates between 1970 and 2200: anything else is a typing slip, not a batch.
constexpr long long kLatestExpiryMs = 7'258'118'400'000;

// The fields of one stock line's request, with the product they belong to for the refusals.
struct LineFields {
  JsonFields fields;
  // A reference, not a copy: the name passed in must live as long as this object.
  const std::string& product;

  // The field as the stock form calls it.
  static std::string label(std::string_view key) {
    static constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
        {"quantity", "quantity"},
        {"alert_quantity", "min quantity"},
        {"desired_quantity", "desired quantity"},
        {"notification_period", "expiry notification period"},
        {"selling_price", "selling price"},
        {"cost_price", "cost price"},
        {"promotion_amt", "discount"},
        {"taxRate", "tax rate"},
        {"expiry_date", "expiry date"},
    };
    // A key without an entry is shown as it is on the wire, so a new field still gets a readable
    // refusal.
    for (const auto& [wire, shown] : kLabels)
      if (wire == key) return std::string(shown);
    return std::string(key);
  }

  // "The selling price of Amoxil 500"
  std::string subject(std::string_view key) const { return "The " + label(key) + " of " + product; }

  // Returns the error for the caller to throw. A quantity of -3 sent as "alert_quantity" reads
  // "The min quantity of Amoxil 500 must be 0 or more, not -3". The value is read again from the
  // request, so the key must be present and not null.
  HttpError refused(std::string_view key, const std::string& rule) const {
    return HttpError::badRequest(subject(key) + " must be " + rule + ", not " + fields.value(key).dump());
  }

  // Both ends are allowed: with a max of 1200, 0 and 1200 pass and 1201 is refused. A missing
  // value passes as none.
  std::optional<long long> count(std::string_view key, long long max) const {
    const auto value = fields.optionalInteger(key);
    if (value && (*value < 0 || *value > max)) throw refused(key, "from 0 to " + std::to_string(max));
    return value;
  }

  std::optional<long long> units(std::string_view key) const {
    const auto value = fields.optionalInteger(key);
    if (!value) return value;
    if (*value < 0) throw refused(key, "0 or more");
    // The upper limit and its wording come from the shared figure limits, which is why this
    // refusal does not go through refused().
    if (const auto why = quantityAboveHighest(subject(key), *value)) throw HttpError::badRequest(*why);
    return value;
  }

  long long requiredUnits(std::string_view key) const {
    fields.value(key);  // 400 when missing or null
    // The line above has already thrown for a missing or null key, so units() holds a value here.
    return *units(key);
  }

  std::optional<long long> amount(std::string_view key) const {
    if (!fields.has(key)) return std::nullopt;
    // Amounts are JSON numbers here; a text that reads as one is still a wrong kind.
    const Json& value = fields.value(key);
    const auto cents = value.is_number() ? centsFromJson(value) : std::nullopt;
    if (!cents) throw refused(key, "an amount in shillings with at most two decimals");
    if (const auto why = amountAboveHighest(subject(key), *cents)) throw HttpError::badRequest(*why);
    return cents;
  }

  std::optional<double> taxRate() const {
    if (!fields.has("taxRate")) return std::nullopt;
    const double rate = fields.number("taxRate");
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(rate >= 0 && rate <= 100)) throw refused("taxRate", "a percentage from 0 to 100");
    return rate;
  }

  // The add form sends a local calendar date ("2025-05-01"), the edit form epoch milliseconds.
  std::optional<long long> expiry(int utcOffsetMinutes) const {
    if (!fields.has("expiry_date")) return std::nullopt;
    const Json& value = fields.value("expiry_date");
    std::optional<long long> ms;
    // A number written with a fraction or an exponent is not an integer to the parser, so it
    // leaves ms empty and is refused below.
    if (value.is_number_integer())
      ms = fields.integer("expiry_date");
    else if (value.is_string())
      ms = parseLocalDateTime(checkedText("expiry_date", value.get<std::string>(), {40, false}), utcOffsetMinutes);
    // One refusal covers a value of the wrong kind and a date outside the range; 0 and the latest
    // expiry itself still pass.
    if (!ms || *ms < 0 || *ms > kLatestExpiryMs) throw refused("expiry_date", "a date (YYYY-MM-DD)");
    return ms;
  }
};

// Reads the id of a nested object: {"product": {"id": 7}} gives 7 for the key "product". Other
// keys of the inner object are ignored, so a whole record may be sent; an id of 0 or below is
// refused.
Id idInside(const JsonFields& fields, std::string_view key) {
  const Json& object = fields.value(key);
  if (!object.is_object()) throw HttpError::badRequest("Field '" + std::string(key) + "' must be an object");
  const Id id = JsonFields(object).integer("id");
  if (id <= 0) throw HttpError::badRequest("Field '" + std::string(key) + "' must name an id");
  return id;
}
}  // namespace

// Separate from readNewStockLine because that function needs the product's name for its refusals,
// and the name can only be looked up once the id is known.
Id productNamedBy(const Json& element) { return idInside(JsonFields(element), "product"); }

NewStockLine readNewStockLine(const Json& element, const std::string& productName, int utcOffsetMinutes) {
  const LineFields line{JsonFields(element), productName};
  const JsonFields& fields = line.fields;
  // The promotion keys are not in this list, so a line cannot be added with a discount. "branch"
  // is accepted but not read here; branchNamedBy reads it.
  fields.allowOnly({"product", "quantity", "alert_quantity", "branch", "expiry_date", "notification_period",
                    "selling_price", "cost_price", "isTaxable", "taxRate", "strength", "desired_quantity"});
  NewStockLine added;
  added.productId = idInside(fields, "product");
  added.quantity = line.requiredUnits("quantity");
  added.alertQuantity = line.units("alert_quantity");
  added.desiredQuantity = line.units("desired_quantity");
  added.notificationPeriod = line.count("notification_period", kMaxMonths);
  added.sellingPriceCents = line.amount("selling_price");
  added.costPriceCents = line.amount("cost_price");
  // Missing, null and false all make the line not taxable.
  added.taxable = fields.has("isTaxable") && fields.flag("isTaxable");
  added.taxRate = line.taxRate();
  added.strength = fields.optionalText("strength", kStrength);
  added.expiryMs = line.expiry(utcOffsetMinutes);
  return added;
}

std::optional<Id> branchNamedBy(const Json& element) {
  const JsonFields fields(element);
  if (!fields.has("branch")) return std::nullopt;
  return idInside(fields, "branch");
}

// Changes the row in place, key by key. A refusal halfway leaves earlier keys already applied, so
// after a throw the row must be dropped and not saved.
void applyStockChange(const Json& body, StockRow& line, int utcOffsetMinutes) {
  const LineFields change{JsonFields(body), line.product.name};
  const JsonFields& fields = change.fields;
  fields.allowOnly({"quantity", "selling_price", "alert_quantity", "desired_quantity", "cost_price", "expiry_date",
                    "notification_period", "taxRate", "isTaxable", "strength", "promotion_amt", "promotion"});
  if (body.empty()) throw HttpError::badRequest("Nothing to update");
  // present() lets a null through to the reader, where has() would skip it. For the quantity that
  // null is refused, since a line must have one; for the optional figures below it clears the
  // value.
  if (fields.present("quantity")) line.quantity = change.requiredUnits("quantity");
  if (fields.present("alert_quantity")) line.alertQuantity = change.units("alert_quantity");
  if (fields.present("desired_quantity")) line.desiredQuantity = change.units("desired_quantity");
  if (fields.present("notification_period")) line.notificationPeriod = change.count("notification_period", kMaxMonths);
  if (fields.present("selling_price")) line.sellingPriceCents = change.amount("selling_price");
  if (fields.present("cost_price")) line.costPriceCents = change.amount("cost_price");
  if (fields.present("taxRate")) line.taxRate = change.taxRate();
  if (fields.present("isTaxable")) line.taxable = fields.has("isTaxable") && fields.flag("isTaxable");
  if (fields.present("strength")) line.strength = fields.optionalText("strength", kStrength);
  if (fields.present("expiry_date")) line.expiryMs = change.expiry(utcOffsetMinutes);

  if (fields.present("promotion")) {
    line.promotion = fields.has("promotion") && fields.flag("promotion");
    // Setting a discount needs its amount; clearing one keeps whatever amount is sent (0).
    if (line.promotion && !fields.has("promotion_amt"))
      throw HttpError::badRequest("Enter the discount amount for " + line.product.name);
  }
  if (fields.present("promotion_amt")) line.promotionAmtCents = change.amount("promotion_amt");
  // Compares the merged row, not just the sent keys: with a running discount of 50.00, an edit
  // that only lowers the selling price to 40.00 is refused. Equal amounts pass, and a line without
  // a promotion is not compared.
  if (line.promotion && line.promotionAmtCents && line.sellingPriceCents &&
      *line.promotionAmtCents > *line.sellingPriceCents)
    throw HttpError::badRequest("The discount on " + line.product.name + " (" + shillings(*line.promotionAmtCents) +
                                ") cannot be more than its selling price (" + shillings(*line.sellingPriceCents) + ")");
}

}  // namespace selvarinex::server

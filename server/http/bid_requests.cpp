/*
 * Turns the bodies of bid orders and bids into plain values and throws at the first thing that is
 * wrong. A bid order is read in one pass that checks each item and merges repeated products as it
 * goes. A bid takes two steps, because its amount stays raw JSON until the caller has looked up
 * the item.
 */
#include "server/http/bid_requests.h"

#include <algorithm>
#include <map>

#include "server/common/figure_limits.h"
#include "server/common/money.h"
#include "server/http/http_error.h"
#include "server/http/json_fields.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

// The name comes from the request and serves messages only; a missing or empty one falls back to
// the id.
std::string itemName(const JsonFields& fields, Id productId) {
  const auto name = fields.optionalText("product_name");
  return name && !name->empty() ? *name : "product " + std::to_string(productId);
}
}  // namespace

BidOrderRequest readBidOrderRequest(const Json& body) {
  if (!body.is_array()) throw HttpError::badRequest("The bid order must be a list of items");
  if (body.empty()) throw HttpError::badRequest("The bid order has no items; add at least one product");
  // Counts the elements as sent, before merging: 501 entries for one product are refused too.
  if (body.size() > kMostBidItems)
    throw HttpError::badRequest("Too many items in one bid order: " + std::to_string(body.size()) + ", at most " +
                                std::to_string(kMostBidItems));
  BidOrderRequest request;
  // Maps a product to its index in request.items. An index stays right when the vector grows,
  // where a pointer would not.
  std::map<Id, std::size_t> position;
  for (const auto& element : body) {
    if (!element.is_object()) throw HttpError::badRequest("Each item of the bid order must be an object");
    const JsonFields fields(element);
    fields.allowOnly({"product_id", "product_name", "product_alternative_names", "product_brand", "quantity",
                      "desired_quantity", "chosen_quantity"});
    if (!fields.has("product_id")) throw HttpError::badRequest("An item of the bid order names no product");
    const Id productId = fields.integer("product_id");
    // Read before the id is checked, so that the refusal can use the name.
    const std::string name = itemName(fields, productId);
    if (productId <= 0) throw HttpError::badRequest("Field 'product_id' of " + name + " must name a product");
    if (!fields.has("chosen_quantity")) throw HttpError::badRequest("Give the quantity to ask for " + name);
    const long long quantity = fields.integer("chosen_quantity");
    if (quantity < 1)
      throw HttpError::badRequest("The quantity asked for " + name + " must be 1 or more, not " +
                                  std::to_string(quantity));
    const auto [found, added] = position.emplace(productId, request.items.size());
    if (added) {
      // Both lists grow together, so names[i] belongs to items[i]; placeBidOrder relies on that.
      request.items.push_back({productId, quantity});
      request.names.push_back(name);
    } else {
      // Bounded below, so the sum cannot overflow before it is checked.
      request.items[found->second].quantity += std::min(quantity, kHighestQuantity + 1);
    }
    // Checked after each element, so the running sum is within the limit before the next one is
    // added. Entries of 3 and 4 for one product end as one item of 7.
    if (const auto why = quantityAboveHighest("The quantity asked for " + name, request.items[found->second].quantity))
      throw HttpError::badRequest(*why);
  }
  return request;
}

BidRequest readBidRequest(const Json& body) {
  const JsonFields fields(body);
  fields.allowOnly({"bid_item_id", "amount"});
  if (!fields.has("bid_item_id")) throw HttpError::badRequest("Name the item to bid on ('bid_item_id')");
  if (!fields.has("amount")) throw HttpError::badRequest("Give the unit price you offer ('amount')");
  BidRequest request;
  request.itemId = fields.integer("bid_item_id");
  if (request.itemId <= 0) throw HttpError::badRequest("Field 'bid_item_id' must name an item of a bid order");
  // The type is not checked here; a text or an object passes and is refused by bidAmountCents.
  request.amount = fields.value("amount");
  return request;
}

long long bidAmountCents(const Json& amount, const std::string& productName) {
  const std::string what = "The bid on " + productName;
  // Only a JSON number is converted: a quoted "12.50" is refused without being parsed.
  const auto cents = amount.is_number() ? centsFromJson(amount) : std::nullopt;
  if (!cents)
    throw HttpError::badRequest(what + " must be a price in shillings with at most two decimals, not " + amount.dump());
  if (*cents <= 0) throw HttpError::badRequest(what + " must be above 0, not " + amount.dump());
  if (const auto why = amountAboveHighest(what, *cents)) throw HttpError::badRequest(*why);
  return *cents;
}

}  // namespace selvarinex::server

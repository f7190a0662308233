/*
 * Renders bid orders, placed bids and reorder entries in two ways: as a JSON tree for a single
 * record and straight into a text buffer for a list. Each way spells out the keys itself, so a key
 * added, moved or renamed in one must change in the other too. Businesses are looked up by id in
 * the map that comes with the page, and the list functions keep the rendered text of each one for
 * reuse.
 */
#include "server/http/bid_json.h"

#include "server/common/money.h"
#include "server/http/account_json.h"
#include "server/http/answer_json.h"
#include "server/http/order_json.h"
#include "server/http/stock_json.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

void putNamedAudit(Json& json, const NamedAudit& audit) {
  json["createdBy"] = orNull(audit.createdBy);
  json["createdDate"] = audit.createdAt;
  json["lastModifiedBy"] = orNull(audit.modifiedBy);
  json["lastModifiedDate"] = audit.modifiedAt;
}

// An id that is not in the map gives JSON null, so the record around it is still answered.
Json businessOrNull(const std::map<Id, BusinessRow>& businesses, Id id, bool asParty) {
  const auto found = businesses.find(id);
  if (found == businesses.end()) return nullptr;
  return asParty ? partyJson(found->second) : businessJson(found->second);
}

// A hidden amount is written as null and the key stays, so the reader still learns that the bid
// exists, who placed it and whether it was accepted.
Json bidJson(const BidRow& bid, const std::map<Id, BusinessRow>& businesses, bool amountShown) {
  Json json = Json::object();
  putNamedAudit(json, bid.audit);
  json["id"] = bid.id;
  json["amount"] = amountShown ? centsToJson(bid.amountCents) : Json(nullptr);
  json["accepted"] = bid.accepted;
  json["placed_by"] = businessOrNull(businesses, bid.distributorId, true);
  return json;
}

Json itemJson(const BidItemRow& item) {
  Json json = Json::object();
  putNamedAudit(json, item.audit);
  json["id"] = item.id;
  json["product"] = productJson(item.product);
  json["quantity"] = item.quantity;
  return json;
}

// The stream twin of putNamedAudit; the key order must stay the same in both.
void writeNamedAudit(JsonStream& out, const NamedAudit& audit) {
  out.key("createdBy").orNull(audit.createdBy);
  out.key("createdDate").integer(audit.createdAt);
  out.key("lastModifiedBy").orNull(audit.modifiedBy);
  out.key("lastModifiedDate").integer(audit.modifiedAt);
}

// Each business of a page as its JSON, written once: as a whole record or as an order party.
class BusinessTexts {
 public:
  // Keeps a reference to the map, so the page must outlive this object.
  explicit BusinessTexts(const std::map<Id, BusinessRow>& businesses) : businesses_(businesses) {}

  // Renders on first use and answers from the cache afterwards: a bidder with 20 bids on the page
  // is rendered once. The two maps keep the shapes apart, since the same id may be asked for in
  // both. A business that is not found is cached too, as the text "null". The returned reference
  // stays valid while further entries are added, because std::map does not move its elements.
  const std::string& get(Id id, bool asParty) {
    auto& texts = asParty ? parties_ : records_;
    auto found = texts.find(id);
    if (found == texts.end()) found = texts.emplace(id, dumpedJson(businessOrNull(businesses_, id, asParty))).first;
    return found->second;
  }

 private:
  const std::map<Id, BusinessRow>& businesses_;
  std::map<Id, std::string> parties_;
  std::map<Id, std::string> records_;
};

// A bid up to its "accepted" key: the bidder and, in a distributor's own list, the item follow.
void beginBid(JsonStream& out, const BidRow& bid, bool amountShown) {
  // The object is left open on purpose; the caller adds the remaining keys and must call
  // endObject.
  out.beginObject();
  writeNamedAudit(out, bid.audit);
  out.key("id").integer(bid.id);
  out.key("amount");
  amountShown ? out.money(bid.amountCents) : out.null();
  out.key("accepted").boolean(bid.accepted);
}

// An item up to its "quantity" key: a bid order's items list their bids after it.
void beginItem(JsonStream& out, const BidItemRow& item) {
  // Left open like a bid, so that a bid order can add "bids" before closing it.
  out.beginObject();
  writeNamedAudit(out, item.audit);
  out.key("id").integer(item.id);
  out.key("product");
  writeProduct(out, item.product);
  out.key("quantity").integer(item.quantity);
}

// A size estimate used only to reserve the buffer; a wrong figure costs memory or a reallocation,
// not correctness.
constexpr std::size_t kBidItemBytes = 1500;
}  // namespace

Json bidOrderJson(const BidOrderRow& order, const BidOrderPage& page, std::optional<Id> sealedFrom) {
  Json json = Json::object();
  putNamedAudit(json, order.audit);
  json["id"] = order.id;
  json["business"] = businessOrNull(page.businesses, order.businessId, false);
  json["status"] = order.status;
  Json items = Json::array();
  for (const auto& item : order.items) {
    Json entry = itemJson(item);
    Json bids = Json::array();
    // Without sealedFrom every amount is shown. With sealedFrom 7, the bid of distributor 7 keeps
    // its amount and that of distributor 9 gets null.
    for (const auto& bid : item.bids)
      bids.push_back(bidJson(bid, page.businesses, !sealedFrom || bid.distributorId == *sealedFrom));
    entry["bids"] = std::move(bids);
    items.push_back(std::move(entry));
  }
  json["bid_items"] = std::move(items);
  return json;
}

Json placedBidJson(const PlacedBidRow& placed, const PlacedBidPage& page) {
  Json json = bidJson(placed.bid, page.businesses, true);
  // The item goes between "accepted" and "placed_by", where the record has it.
  Json bidder = std::move(json["placed_by"]);
  // Assigning to an existing key would leave it where it is, so "placed_by" has to be erased
  // before it can be added again after "bidItem".
  json.erase("placed_by");
  json["bidItem"] = itemJson(placed.item);
  json["placed_by"] = std::move(bidder);
  return json;
}

Json reorderJson(const ReorderRow& entry) {
  Json json = Json::object();
  json["product_id"] = entry.product.id;
  json["product_name"] = entry.product.name;
  // Taken from the whole product record so that the names have the same form there and here.
  json["product_alternative_names"] = productJson(entry.product)["alternative_names"];
  json["product_brand"] = orNull(entry.product.brand);
  json["quantity"] = entry.held;
  json["desired_quantity"] = orNull(entry.desiredQuantity);
  // What it takes to reach the desired quantity; none when no desired quantity is above what is held.
  json["chosen_quantity"] = entry.desiredQuantity && *entry.desiredQuantity > entry.held
                                ? Json(*entry.desiredQuantity - entry.held)
                                : Json(nullptr);
  return json;
}

}  // namespace selvarinex::server

namespace selvarinex::server {

std::string bidOrderListAnswer(const BidOrderPage& page, std::optional<Id> sealedFrom) {
  BusinessTexts businesses(page.businesses);
  std::size_t items = 0;
  // Items are counted first so that the buffer can be reserved in one go. Bids are not counted, so
  // a page with many of them may still make it grow.
  for (const auto& order : page.orders) items += order.items.size();
  std::string body;
  body.reserve(page.orders.size() * 1500 + items * kBidItemBytes + 2);
  JsonStream out(body);
  out.beginArray();
  for (const auto& order : page.orders) {
    out.beginObject();
    writeNamedAudit(out, order.audit);
    out.key("id").integer(order.id);
    // The cached text is already JSON, so it goes in raw and not as a string value.
    out.key("business").raw(businesses.get(order.businessId, false));
    out.key("status").text(order.status);
    out.key("bid_items").beginArray();
    for (const auto& item : order.items) {
      beginItem(out, item);
      out.key("bids").beginArray();
      for (const auto& bid : item.bids) {
        // The same sealing test as in bidOrderJson. Changing only one of them would make the list
        // and the single record disagree on which prices a rival may see.
        beginBid(out, bid, !sealedFrom || bid.distributorId == *sealedFrom);
        out.key("placed_by").raw(businesses.get(bid.distributorId, true));
        out.endObject();
      }
      out.endArray();
      out.endObject();
    }
    out.endArray();
    out.endObject();
  }
  out.endArray();
  return body;
}

// Shows every amount without a sealing test, so the page must hold only bids whose price the
// reader may see.
std::string placedBidListAnswer(const PlacedBidPage& page) {
  BusinessTexts businesses(page.businesses);
  std::string body;
  body.reserve(page.bids.size() * (kBidItemBytes + 1500) + 2);
  JsonStream out(body);
  out.beginArray();
  for (const auto& placed : page.bids) {
    beginBid(out, placed.bid, true);
    out.key("bidItem");
    beginItem(out, placed.item);
    // Closes the item, not the bid: "placed_by" must land in the bid object, which is still open.
    out.endObject();
    out.key("placed_by").raw(businesses.get(placed.bid.distributorId, true));
    out.endObject();
  }
  out.endArray();
  return body;
}

std::string reorderListAnswer(const std::vector<ReorderRow>& entries) {
  std::string body;
  body.reserve(entries.size() * 300 + 2);
  JsonStream out(body);
  out.beginArray();
  for (const auto& entry : entries) {
    out.beginObject();
    out.key("product_id").integer(entry.product.id);
    out.key("product_name").text(entry.product.name);
    out.key("product_alternative_names");
    writeTextArray(out, entry.product.alternativeNamesJson);
    out.key("product_brand").orNull(entry.product.brand);
    out.key("quantity").integer(entry.held);
    out.key("desired_quantity").orNull(entry.desiredQuantity);
    out.key("chosen_quantity");
    // With 20 desired and 12 held this writes 8. With 20 or more held, or no desired quantity, it
    // writes null, as reorderJson does.
    if (entry.desiredQuantity && *entry.desiredQuantity > entry.held)
      out.integer(*entry.desiredQuantity - entry.held);
    else
      out.null();
    out.endObject();
  }
  out.endArray();
  return body;
}

}  // namespace selvarinex::server

// Long list answers are written value by value into the body; each must read byte for byte as the
// same records dumped from nlohmann trees, which is how single records are still answered.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "server/common/money.h"
#include "server/http/account_json.h"
#include "server/http/answer_json.h"
#include "server/http/bid_json.h"
#include "server/http/buy_json.h"
#include "server/http/message_json.h"
#include "server/http/order_json.h"
#include "server/http/pos_json.h"
#include "server/http/staff_json.h"
#include "server/http/stock_json.h"

namespace selvarinex::server {
namespace {

using Json = nlohmann::ordered_json;

// Texts that each need care: JSON's escapes, control characters, UTF-8 of every length, and bytes
// that are not UTF-8 at all (a lone continuation, a cut sequence, an overlong form, a surrogate,
// a code point past U+10FFFF).
const std::vector<std::string> kTexts{
    "",
    "Amoxil 500",
    "say \"when\" \\ done /",
    "tab\tline\nreturn\rfeed\fback\b",
    std::string("nul\0bell\x07vt\x0b\x1a\x1f del\x7f", 19),
    "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x92\x8a",
    "bad \xff end",
    "cont \x80 x",
    "cut \xe2\x82",
    "overlong \xc0\xaf and \xe0\x80\xaf",
    "surrogate \xed\xa0\x80",
    "too high \xf4\x90\x80\x80",
    "cut at end \xf0\x9f\x92",
};

// Values whose text is easy to get wrong: negative zero, 0.1 + 0.2 with its 17 significant digits,
// the smallest denormal, and numbers on both sides of the switch to exponent notation. NaN and
// infinity have no JSON form, and nlohmann dumps them as null.
const std::vector<double> kNumbers{0.0,   -0.0,  500.0, 12.5,  0.07, 0.1 + 0.2, 16.0,   1e-5, 0.0001,
                                   1e15,  1e16,  1e21,  -3.25, 1e300, 5e-324,   1.0 / 3, 123456789.0,
                                   std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};

TEST(JsonStream, TextsAndNumbersHaveTheBytesOfATreeDump) {
  for (const auto& text : kTexts) {
    std::string body;
    JsonStream out(body);
    out.text(text);
    // The failure message is dumped as pure ASCII with invalid bytes replaced, since a strict dump
    // would throw on the texts that are not UTF-8.
    EXPECT_EQ(body, dumpedJson(Json(text))) << Json(text).dump(-1, ' ', true, Json::error_handler_t::replace);
  }
  for (const double number : kNumbers) {
    std::string body;
    JsonStream out(body);
    out.number(number);
    EXPECT_EQ(body, dumpedJson(Json(number))) << number;
  }
  for (const long long cents : {0LL, 7LL, 1250LL, 50000LL, 999999999LL, 1000000000LL, 123456789012LL}) {
    std::string body;
    JsonStream out(body);
    out.money(cents);
    EXPECT_EQ(body, dumpedJson(centsToJson(cents))) << cents;
  }
}

// Money is written from its cents without formatting a double; it must still be the double's bytes,
// on both sides of where that stops being exact, and after a comma.
TEST(JsonStream, MoneyHasTheBytesOfItsDouble) {
  // Covers negative amounts below and above one unit, cents with and without a trailing zero, and
  // the step from 15 to 16 digits in both signs, as a double keeps any 15 decimal digits but not
  // any 16. The minimum has no positive counterpart, so code that simply negates it would
  // overflow.
  std::vector<long long> amounts{-1,
                                 -5,
                                 -10,
                                 -150,
                                 -99999,
                                 10,
                                 99,
                                 101,
                                 105,
                                 110,
                                 999'999'999'999'999LL,
                                 -999'999'999'999'999LL,
                                 1'000'000'000'000'000LL,
                                 -1'000'000'000'000'000LL,
                                 1'234'567'890'123'456LL,
                                 std::numeric_limits<long long>::max(),
                                 std::numeric_limits<long long>::min()};
  for (long long cents = 0; cents < 20'000; ++cents) amounts.push_back(cents);
  // The state must not start at zero, because xorshift would then yield zero for ever.
  std::uint64_t state = 88172645463325252ULL;  // xorshift: many magnitudes, the same every run
  for (int i = 0; i < 20'000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // The shift runs from 0 to 51, so amounts of every size turn up, not mostly huge ones: a shift
    // of 3 gives a magnitude of 8 and a remainder from 0 to 7. Dropping 12 bits of the state keeps
    // the cast from going negative; the sign then follows the parity of i.
    const long long magnitude = 1LL << (state % 52);
    amounts.push_back(static_cast<long long>(state >> 12) % magnitude * (i % 2 ? 1 : -1));
  }
  for (const long long cents : amounts) {
    std::string body;
    JsonStream out(body);
    out.beginArray();
    out.money(cents);
    out.money(cents);
    out.endArray();
    const std::string one = dumpedJson(centsToJson(cents));
    // An assertion that stops at the first mismatch, since one mistake could otherwise be reported
    // for thousands of amounts.
    ASSERT_EQ(body, "[" + one + "," + one + "]") << cents;
  }
}

TEST(JsonStream, StructureAndRawValues) {
  std::string body;
  JsonStream out(body);
  out.beginArray();
  out.beginObject();
  // The smallest value is written as a subtraction because 9223372036854775808 does not fit a long
  // long before the minus is applied.
  out.key("a").integer(-9223372036854775807LL - 1);
  // Raw text goes in as it stands, neither quoted nor escaped, so the caller must pass complete
  // JSON.
  out.key("b").raw(R"({"x":[1,2]})");
  out.key("c").boolean(false);
  out.key("d").orNull(std::optional<long long>());
  out.endObject();
  out.beginArray();
  out.endArray();
  out.endArray();
  EXPECT_TRUE(out.complete());
  EXPECT_EQ(body, R"([{"a":-9223372036854775808,"b":{"x":[1,2]},"c":false,"d":null},[]])");
}

// The body grows ahead of what is written; whatever the stream ends on, the body holds exactly the
// written bytes after those it started with, also when the stream stops half way.
TEST(JsonStream, TheBodyHoldsExactlyTheWrittenBytes) {
  Json expected = Json::array();
  std::string body = "prefix:";
  {
    JsonStream out(body);
    out.beginArray();
    // Texts of 0 to 299 bytes under keys of 1 to 90 bytes make the writes end at many different
    // distances from the end of the grown body, so a growth check that is off by a few bytes is
    // likely to show.
    for (std::size_t i = 0; i < 5000; ++i) {
      const std::string text(i % 300, static_cast<char>('a' + i % 26));
      out.beginObject();
      out.key(std::string(1 + i % 90, 'k')).text(text);
      out.endObject();
      expected.push_back(Json::object({{std::string(1 + i % 90, 'k'), text}}));
    }
    out.endArray();
    EXPECT_TRUE(out.complete());
    // Compared once while the stream is alive and again after its scope: a finished stream has
    // already trimmed the body, and its destructor must neither add nor cut anything.
    EXPECT_EQ(body, "prefix:" + dumpedJson(expected));
  }
  EXPECT_EQ(body, "prefix:" + dumpedJson(expected));

  std::string cut;
  {
    JsonStream out(cut);
    out.beginArray();
    out.integer(1);
    out.text(std::string(100, 'x'));
    // The array is still open, so the stream is not complete. Its destructor drops the spare bytes
    // but does not close the array, which is why the expected text ends without a bracket.
    EXPECT_FALSE(out.complete());
  }
  EXPECT_EQ(cut, "[1,\"" + std::string(100, 'x') + "\"");
}

// Records whose every text is one of kTexts in turn and whose optional fields alternate between set
// and null, so that each answer meets every text, null and kind of number at least once.
const std::string& textAt(std::size_t i) { return kTexts[i % kTexts.size()]; }
// Null at every third index, while maybe() below gives null at every second. Callers add small
// offsets to i so that the fields of one record are not all null together.
std::optional<std::string> maybeText(std::size_t i) {
  return i % 3 == 0 ? std::nullopt : std::optional<std::string>(textAt(i));
}
template <typename T>
std::optional<T> maybe(std::size_t i, T value) {
  return i % 2 == 0 ? std::nullopt : std::optional<T>(value);
}

// The two ids take turns: an odd i sets the first and leaves the second null, an even i does the
// reverse.
Audit audit(std::size_t i) {
  return {maybe<Id>(i, 7), 1700000000000LL + static_cast<long long>(i), maybe<Id>(i + 1, 8), 1710000000000LL};
}

// The builders depend on nothing but their arguments, so calling one again with the same i gives
// an equal row. The tests rely on this when they call business(i).id to refer to a row built
// elsewhere.
BusinessRow business(std::size_t i) {
  BusinessRow row;
  row.id = 10 + static_cast<Id>(i);
  row.name = textAt(i);
  row.type = i % 2 ? "DISTRIBUTOR" : "PHARMACY";
  row.address = maybeText(i + 1);
  row.country = "KENYA";
  row.currency = maybeText(i);
  row.status = "ACTIVE";
  row.latitude = maybe(i, -1.2864);
  row.longitude = maybe(i, 36.8172);
  row.test = i % 2 == 0;
  row.logo = maybeText(i + 2);
  row.timeZone = "Africa/Nairobi";
  row.utcOffsetMinutes = i % 2 ? 60 : 180;
  row.audit = audit(i);
  return row;
}

BranchRow branch(std::size_t i, Id businessId) {
  BranchRow row;
  row.id = 100 + static_cast<Id>(i);
  row.businessId = businessId;
  row.name = textAt(i + 3);
  row.address = maybeText(i);
  row.main = i % 2 == 0;
  // The sum is not exactly 0.3, so its shortest exact text is 0.30000000000000004, and rounding to
  // fewer digits would show.
  row.latitude = maybe(i + 1, 0.1 + 0.2);
  row.audit = audit(i);
  return row;
}

ProductRow product(std::size_t i) {
  ProductRow row;
  row.id = 1000 + static_cast<Id>(i);
  row.name = textAt(i);
  row.brand = maybeText(i + 1);
  row.packSize = maybeText(i + 2);
  // As stored: plain texts, texts with escapes or beyond ASCII, other entries, and text that is
  // not a JSON array of texts at all.
  const std::vector<std::string> stored{"[]",
                                        R"(["Panadol","Calpol"])",
                                        R"([""])",
                                        " [ \"a b\" ,\t\"c\" ]\n",
                                        R"(["a \"b\"", 5, null, "\u00e9\ud83d\udc8a"])",
                                        "[\"caf\xc3\xa9\", \"bad \xff\"]",
                                        "not json",
                                        R"({"x": 1})",
                                        "[\"tab\\t\", \"\\u0001\"]",
                                        R"(["a",])",
                                        R"([,"a"])",
                                        R"(["a" "b"])",
                                        R"(["a"] x)",
                                        R"(["a")",
                                        "[\"raw\ttab\"]"};
  // The two fields take neighbouring entries of the 15 stored texts. With i from 0 to 25 each
  // field meets all of them, the malformed ones included, and seldom the same one in both.
  row.alternativeNamesJson = stored[i % stored.size()];
  row.strengthsJson = stored[(i + 1) % stored.size()];
  row.audit = audit(i);
  return row;
}

StockRow stockLine(std::size_t i) {
  StockRow row;
  row.id = 5000 + static_cast<Id>(i);
  row.quantity = static_cast<long long>(i) * 3;
  row.alertQuantity = maybe<long long>(i, 5);
  row.desiredQuantity = maybe<long long>(i + 1, 50);
  row.strength = maybeText(i + 4);
  row.notificationPeriod = maybe<long long>(i, 30);
  row.sellingPriceCents = maybe<long long>(i + 1, 50000 + static_cast<long long>(i) * 7);
  row.costPriceCents = maybe<long long>(i, 1250);
  row.promotion = i % 3 == 0;
  row.promotionAmtCents = maybe<long long>(i + 1, 7);
  row.taxable = i % 2 == 1;
  // Only an odd i sets the rate, so i = 1 gives -0.0 and i = 17 gives NaN.
  row.taxRate = maybe(i, kNumbers[i % kNumbers.size()]);
  row.expiryMs = maybe<long long>(i + 1, 1800000000000LL);
  row.audit = audit(i);
  row.product = product(i);
  return row;
}

SaleRow sale(std::size_t i) {
  SaleRow row;
  row.id = 70 + static_cast<Id>(i);
  row.orderType = "POS";
  row.orderStatus = maybeText(i + 1);
  // The first date is 21:00 UTC on 31 December 2023 and each sale is an hour later. At an offset
  // of 180 minutes the first one falls on midnight of 1 January 2024, at -330 on 15:30 of the day
  // before, so a wrong offset changes even the year.
  row.orderDateMs = 1704056400000LL + static_cast<long long>(i) * 3600000;
  row.paymentAmountCents = 123456 + static_cast<long long>(i);
  row.discountCents = static_cast<long long>(i) * 50;
  row.paymentStatus = maybeText(i);
  row.paymentMethod = maybeText(i + 2);
  row.paymentRef = maybeText(i + 5);
  row.paymentDateMs = maybe<long long>(i, 1704056400000LL);
  row.sellerName = maybeText(i + 1);
  row.modifierName = maybeText(i + 2);
  row.audit = audit(i);
  for (std::size_t l = 0; l < i % 3 + 1; ++l) {
    SaleLineRow line;
    line.id = 900 + static_cast<Id>(i * 3 + l);
    line.quantity = static_cast<long long>(l) + 1;
    line.itemPriceCents = 1999;
    line.totalPriceCents = 1999 * line.quantity;
    line.status = maybeText(l);
    line.audit = audit(l);
    line.stock = stockLine(i + l);
    row.lines.push_back(line);
  }
  return row;
}

// The alternation holds because kTexts has an odd number of entries, 13: text 0 comes at i = 0 and
// again at i = 13, once even and once odd. With an even number both passes would meet the same
// parity.
constexpr std::size_t kRecords = 26;  // twice through kTexts, so each text meets each alternation

// Builds the reference answer the plain way, one tree per record in index order. The tests dump it
// and compare it with the streamed list.
Json treeList(std::size_t count, const std::function<Json(std::size_t)>& record) {
  Json list = Json::array();
  for (std::size_t i = 0; i < count; ++i) list.push_back(record(i));
  return list;
}

TEST(ListAnswers, StockAndCatalogue) {
  std::vector<StockRow> lines;
  std::vector<ProductRow> products;
  for (std::size_t i = 0; i < kRecords; ++i) {
    lines.push_back(stockLine(i));
    products.push_back(product(i));
  }
  const BusinessRow owner = business(3);
  // Codes for some products only: the others end with an empty list.
  ProductBarcodes barcodes;
  // The keys are product ids 1000 and 1025. Stock lines and products are built from the same
  // indexes, so both entries matter in both lists.
  barcodes[lines.front().product.id] = {"6001000000013", "5012345678900"};
  barcodes[products.back().id] = {"96385074"};
  // Takes the object by value, because the codes are added to it in place.
  const auto withCodes = [&](Json product) {
    putBarcodes(product, barcodes);
    return product;
  };
  for (const Json& branchObject : {branchJson(branch(1, owner.id), &owner), Json(nullptr)})
    EXPECT_EQ(stockListAnswer(lines, branchObject, barcodes), dumpedJson(treeList(kRecords, [&](std::size_t i) {
                // The single-record function knows nothing of barcodes, so the product inside its
                // result is replaced by one that carries them.
                Json line = stockJson(lines[i], branchObject);
                line["product"] = withCodes(line["product"]);
                return line;
              })));
  EXPECT_EQ(stockListAnswer({}, nullptr, barcodes), "[]");
  EXPECT_EQ(catalogueAnswer(products, barcodes),
            dumpedJson(treeList(kRecords, [&](std::size_t i) { return withCodes(productJson(products[i])); })));
}

TEST(ListAnswers, SalesHistory) {
  std::vector<SaleRow> sales;
  for (std::size_t i = 0; i < kRecords; ++i) sales.push_back(sale(i));
  const BusinessRow owner = business(4);
  const Json branchObject = branchJson(branch(2, owner.id), &owner);
  for (const int offset : {180, -330})
    EXPECT_EQ(salesAnswer(sales, branchObject, offset),
              dumpedJson(treeList(kRecords, [&](std::size_t i) { return saleJson(sales[i], branchObject, offset); })));
}

TEST(ListAnswers, OrdersForEitherSide) {
  TradeOrderPage page;
  // The page holds businesses 10 to 13 and branches 100 to 102, while the orders below refer to
  // ids up to 14 and 103, so both writers must agree on what a failed lookup looks like.
  for (std::size_t i = 0; i < 4; ++i) page.businesses.emplace(business(i).id, business(i));
  for (std::size_t i = 0; i < 3; ++i) page.branches.emplace(branch(i, business(i).id).id, branch(i, business(i).id));
  for (std::size_t i = 0; i < kRecords; ++i) {
    TradeOrderRow order;
    order.record = sale(i);
    order.record.orderType = "ORDER";
    order.branchId = branch(i % 4, 0).id;             // the fourth branch is not on the page
    order.orderedBy = business(i % 5).id;             // nor the fifth business
    // The other side is always the next business, so the missing one appears in both roles: as the
    // buyer when i % 5 is 4 and as the seller when it is 3.
    order.orderedTo = business((i + 1) % 5).id;
    order.deliveryDate = maybeText(i);
    order.deliveryStatus = maybeText(i + 1);
    order.deliveryType = maybeText(i + 2);
    order.deliveryAddress = maybeText(i + 3);
    page.orders.push_back(order);
  }
  for (const OrderSide side : {OrderSide::Customer, OrderSide::Supplier})
    EXPECT_EQ(orderListAnswer(page, side),
              dumpedJson(treeList(kRecords, [&](std::size_t i) { return orderJson(page.orders[i], page, side); })));
}

BidItemRow bidItem(std::size_t i) {
  BidItemRow item;
  item.id = 300 + static_cast<Id>(i);
  item.quantity = static_cast<long long>(i) + 1;
  item.product = product(i);
  item.audit = {maybeText(i), 1700000000000LL, maybeText(i + 1), 1700000000001LL};
  // An item has zero, one or two bids, priced 1999 and 3000 cents. The values are given by
  // position, so reordering the row's fields would change their meaning here.
  for (std::size_t b = 0; b < i % 3; ++b)
    item.bids.push_back({400 + static_cast<Id>(i * 3 + b), item.id, business(b % 5).id,
                         1999 + static_cast<long long>(b) * 1001, b == 1, {maybeText(b), 1, maybeText(b + 1), 2}});
  return item;
}

TEST(ListAnswers, BidOrdersBidsAndReorderProposals) {
  BidOrderPage orders;
  PlacedBidPage placed;
  std::vector<ReorderRow> reorder;
  for (std::size_t i = 0; i < 4; ++i) {
    orders.businesses.emplace(business(i).id, business(i));
    placed.businesses.emplace(business(i).id, business(i));
  }
  for (std::size_t i = 0; i < kRecords; ++i) {
    BidOrderRow order;
    order.id = 200 + static_cast<Id>(i);
    order.businessId = business(i % 5).id;
    order.status = textAt(i);
    order.audit = {maybeText(i + 2), 3, maybeText(i), 4};
    // Orders hold one to three items, and consecutive orders share some of them, which does no
    // harm as each record is written on its own.
    for (std::size_t k = 0; k < i % 3 + 1; ++k) order.items.push_back(bidItem(i + k));
    orders.orders.push_back(order);

    BidItemRow item = bidItem(i + 1);
    const BidRow bid{500 + static_cast<Id>(i), item.id, business(i % 5).id, 12345, i % 2 == 0,
                     {maybeText(i), 5, std::nullopt, 6}};
    // The bid travels beside its item, so the item's own list is emptied and the record holds no
    // other bids.
    item.bids.clear();
    placed.bids.push_back({bid, item});

    reorder.push_back({product(i), static_cast<long long>(i), maybe<long long>(i, 5), maybe<long long>(i + 1, 10)});
  }
  // Business 11 owns the orders with i % 5 equal to 1 and placed the second bid of every item that
  // has two, so with sealing on, the answer covers both its own and other businesses' bids.
  for (const std::optional<Id> sealedFrom : {std::optional<Id>(), std::optional<Id>(business(1).id)})
    EXPECT_EQ(bidOrderListAnswer(orders, sealedFrom), dumpedJson(treeList(kRecords, [&](std::size_t i) {
                return bidOrderJson(orders.orders[i], orders, sealedFrom);
              })));
  EXPECT_EQ(placedBidListAnswer(placed), dumpedJson(treeList(kRecords, [&](std::size_t i) {
              return placedBidJson(placed.bids[i], placed);
            })));
  EXPECT_EQ(reorderListAnswer(reorder),
            dumpedJson(treeList(kRecords, [&](std::size_t i) { return reorderJson(reorder[i]); })));
}

TEST(ListAnswers, StaffMessagesAndDistributorCatalogue) {
  const BusinessRow owner = business(5);
  std::vector<StaffMember> staff;
  std::vector<MessageRow> messages;
  std::vector<CatalogueEntry> catalogue;
  for (std::size_t i = 0; i < kRecords; ++i) {
    StaffMember member;
    member.user.id = 60 + static_cast<Id>(i);
    member.user.email = textAt(i);
    member.user.firstName = textAt(i + 1);
    member.user.lastName = textAt(i + 2);
    member.user.phone = textAt(i + 3);
    member.branch = branch(i % 3, owner.id);
    // Zero, one or two roles, so that an empty list, a single entry and a comma between entries
    // all occur.
    for (std::size_t r = 0; r < i % 3; ++r) member.roles.push_back({static_cast<Id>(r + 1), textAt(i + r), textAt(r)});
    staff.push_back(member);
    messages.push_back({static_cast<Id>(i) + 1, textAt(i), textAt(i + 1), maybeText(i + 2), i % 2 == 0, 0});
    catalogue.push_back({product(i), static_cast<long long>(i) * 11, 19999 + static_cast<long long>(i),
                         maybe<long long>(i, static_cast<long long>(i) * 16)});
  }
  EXPECT_EQ(staffListAnswer(staff, owner),
            dumpedJson(treeList(kRecords, [&](std::size_t i) { return staffJson(staff[i], owner); })));
  EXPECT_EQ(messageListAnswer(messages), dumpedJson(treeList(kRecords, [&](std::size_t i) {
              const MessageRow& row = messages[i];
              // Messages are compared with a tree built here by hand. An ordered tree keeps the
              // order of insertion, so these keys must stand in the order in which the answer
              // writes them.
              return Json{{"id", row.id}, {"action", row.action}, {"message", row.message},
                          {"body", orNull(row.body)}, {"read", row.read}};
            })));
  EXPECT_EQ(distributorCatalogueAnswer(catalogue),
            dumpedJson(treeList(kRecords, [&](std::size_t i) { return catalogueEntryJson(catalogue[i]); })));
}

}  // namespace
}  // namespace selvarinex::server

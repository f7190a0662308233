// Long list answers are read with simdjson instead of the nlohmann reader: the same texts must give
// the same records, or the same failure, through both.

#include "configuration/src/data_models/all_products.h"
#include "configuration/src/data_models/buy_data_model.h"
#include "configuration/src/data_models/stocks_data.h"
#include "configuration/src/orders/sold_sale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace {

// What two records of one kind must share to be the same.
auto fieldsOf(const StockProductData& p) {
  // std::tie holds references to the record's fields, so the record must outlive the tuple;
  // comparing two tuples still compares the values. A field left out here would differ between the
  // readers unnoticed, so new fields belong in this list.
  return std::tie(p.id, p.name, p.alternativeNames, p.packSize, p.strength, p.brand, p.barcodes);
}
// A stock line's branch is compared by its id alone.
auto fieldsOf(const StockBranchData& b) { return std::tie(b.id); }
// Must follow the overloads for product and branch, because a template finds only those already
// declared at this point.
template <class Record>
auto fieldsOf(const std::optional<Record>& record) {
  // Two empty optionals compare equal and an empty one differs from a filled one, so an absent
  // product is told apart from a product with empty fields.
  return record ? std::optional(fieldsOf(*record)) : std::nullopt;
}
// make_tuple is used because the nested calls return temporaries, which std::tie cannot bind to.
// The plain fields are copied, but the nested tuples still refer into the record, so it must stay
// alive here too.
auto fieldsOf(const StockData& s) {
  return std::make_tuple(s.createdBy, s.createdDate, s.lastModifiedBy, s.lastModifiedDate, s.id, fieldsOf(s.product),
                         s.quantity, s.alertQuantity, fieldsOf(s.branch), s.strength, s.notificationPeriod,
                         s.sellingPrice, s.costPrice, s.promotion, s.promotionAmt, s.promotionPercentage,
                         s.desiredQuantity, s.expiryDate, s.isTaxable, s.taxRate);
}
auto fieldsOf(const ProductData& p) {
  return std::tie(p.id, p.name, p.alternativeNames, p.strength, p.brand, p.barcodes);
}
// The cart quantity is compared although no sample carries it: both readers must give a record the
// same starting value.
auto fieldsOf(const DistributorProduct& p) {
  return std::tie(p.productId, p.name, p.brand, p.quantity, p.price, p.alternativeNames, p.packSize, p.strength,
                  p.cartQuantity, p.taxAmount);
}

// Orders and counter sales: every field of every nested record.
auto fieldsOf(const OrderedByData& o) {
  return std::tie(o.createdBy, o.createdDate, o.lastModifiedBy, o.lastModifiedDate, o.id, o.name, o.address, o.country,
                  o.pharmacode, o.status, o.type, o.latitude, o.longitude, o.test, o.currency, o.businessWebsite,
                  o.businessLogo, o.businessCoverPhoto, o.socials);
}
// Nested optionals and lists: `fields` picks the overload for the element (a template sees only the
// overloads declared before it).
template <class Record, class Fields>
auto fieldsIfAny(const std::optional<Record>& record, Fields fields) -> std::optional<decltype(fields(*record))> {
  // The return type is spelled out above because the two returns have different types, nullopt and
  // a tuple, from which plain auto could not settle on one.
  if (!record) return std::nullopt;
  return fields(*record);
}
template <class Record, class Fields>
auto fieldsOfAll(const std::vector<Record>& records, Fields fields) {
  // declval yields the tuple's type without needing a record, so the function also works for an
  // empty list. Order and length are kept, so two lists with the same records in another order
  // count as different.
  std::vector<decltype(fields(std::declval<const Record&>()))> out;
  for (const Record& record : records) out.push_back(fields(record));
  return out;
}
// From here on each record relies on overloads above it, party before branch, product before stock
// line, stock line before order line. A new nested record needs its overload placed before the one
// that holds it.
auto fieldsOf(const OrderItemBranchData& b) {
  return std::make_tuple(b.createdBy, b.createdDate, b.lastModifiedBy, b.lastModifiedDate, b.id, b.name, b.address,
                         fieldsIfAny(b.business, [](const auto& o) { return fieldsOf(o); }), b.main, b.latitude,
                         b.longitude);
}
auto fieldsOf(const OrderItemProduct& p) {
  return std::tie(p.createdBy, p.createdDate, p.lastModifiedBy, p.lastModifiedDate, p.id, p.name, p.alternativeNames,
                  p.packSize, p.strength, p.brand);
}
auto fieldsOf(const OrderItemStockData& s) {
  return std::make_tuple(s.createdBy, s.createdDate, s.lastModifiedBy, s.lastModifiedDate, s.id,
                         fieldsIfAny(s.product, [](const auto& p) { return fieldsOf(p); }), s.quantity, s.alertQuantity,
                         fieldsIfAny(s.branch, [](const auto& b) { return fieldsOf(b); }), s.strength,
                         s.notificationPeriod, s.sellingPrice, s.costPrice, s.promotion, s.promotionAmt, s.promotionPercentage,
                         s.desiredQuantity, s.expiryDate);
}
auto fieldsOf(const OrderDetailData& d) {
  return std::make_tuple(d.createdBy, d.createdDate, d.lastModifiedBy, d.lastModifiedDate, d.id, d.quantity,
                         d.itemPrice, d.totalPrice, d.status,
                         fieldsOfAll(d.stocks, [](const auto& s) { return fieldsOf(s); }), d.stockTransfer);
}
auto fieldsOf(const DataOrderItem& o) {
  return std::make_tuple(o.createdBy, o.createdDate, o.lastModifiedBy, o.lastModifiedDate, o.id, o.orderDate,
                         o.orderStatus, o.orderType, o.paymentAmount, o.paymentStatus, o.paymentType, o.paymentDate,
                         o.paymentRef, o.deliveryDate, o.deliveryStatus, o.deliveryType, o.deliveryAddress,
                         fieldsOfAll(o.orderDetails, [](const auto& d) { return fieldsOf(d); }),
                         fieldsIfAny(o.branch, [](const auto& b) { return fieldsOf(b); }),
                         fieldsIfAny(o.orderedBy, [](const auto& p) { return fieldsOf(p); }),
                         fieldsIfAny(o.orderedTo, [](const auto& p) { return fieldsOf(p); }));
}
// A sale reaches its texts and a line its item through a pointer. The pointed-to values are copied
// and compared, since two sales built separately hold different addresses for equal content. Both
// pointers are followed without a check, so the sale must have texts and each line an item.
auto fieldsOf(const SoldSale& s) {
  std::vector<std::tuple<SoldItem, std::optional<qint64>, std::optional<double>, std::optional<double>>> lines;
  for (const SoldLine& line : s.lines) lines.emplace_back(*line.item, line.quantity, line.itemPrice, line.totalPrice);
  return std::make_tuple(s.id, s.orderDate, s.paymentAmount, *s.texts, lines);
}

// The records of an answer, or the message of the JsonTypeError refusing it.
template <class Record>
using Outcome = std::variant<QList<Record>, std::string>;

template <class Record>
bool sameOutcome(const Outcome<Record>& a, const Outcome<Record>& b) {
  // The index is 0 for records and 1 for a refusal, so one reader converting what the other
  // refuses is a difference.
  if (a.index() != b.index()) return false;
  // Refusals must match in their message too, not just in the fact of failing.
  if (a.index() == 1) return std::get<1>(a) == std::get<1>(b);
  const QList<Record>& left = std::get<0>(a);
  const QList<Record>& right = std::get<0>(b);
  // With both end iterators given, std::equal returns false for lists of different length instead
  // of running past the shorter one.
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](const Record& x, const Record& y) { return fieldsOf(x) == fieldsOf(y); });
}

template <class Read>
auto outcomeOf(Read read) -> Outcome<typename decltype(read())::value_type> {
  // Turns a JsonTypeError into an ordinary value, so success and refusal can be compared alike.
  // Other exceptions pass through and fail the test, which means a reader may not let a parser's
  // own exception escape.
  try {
    return read();
  } catch (const JsonTypeError& e) {
    return std::string(e.what());
  }
}

// Both readers over `answer`, which must convert or be refused as `converts` says.
template <class Record, class ListFromAnswer>
void expectSameOutcome(const std::string& answer, ListFromAnswer listFromAnswer, bool converts) {
  SCOPED_TRACE(answer);
  const QByteArray bytes = QByteArray::fromStdString(answer);
  // The reference side: the whole text goes through the nlohmann tree and each element through
  // Record::fromJson.
  const Outcome<Record> tree =
      outcomeOf([&] { return mapJsonArrayText(bytes, [](const Json& json) { return Record::fromJson(json); }); });
  const Outcome<Record> read = outcomeOf([&] { return listFromAnswer(bytes); });
  // Only the tree's outcome is held against the expected one; the other reader is then compared
  // with the tree. Without this check two readers wrong in the same way would pass. The message is
  // built only on failure, when a text expected to convert is certain to hold the refusal string.
  EXPECT_EQ(std::holds_alternative<QList<Record>>(tree), converts)
      << (converts ? std::get<std::string>(tree) : "converted");
  EXPECT_TRUE(sameOutcome(read, tree)) << (read.index() == 1 ? std::get<1>(read) : "converted");
  // Bytes with room for simdjson's padding are read in place: the same outcome.
  QByteArray roomy = bytes;
  // QByteArray shares its data until it is changed, so reserve gives this copy its own buffer with
  // 256 spare bytes and leaves the first one as it was.
  roomy.reserve(bytes.size() + 256);
  EXPECT_TRUE(sameOutcome(outcomeOf([&] { return listFromAnswer(roomy); }), tree));
}

// One change to a sample text. The label is shown on failure, and one label also steers
// answersWith, so it cannot be reworded freely.
struct Edit {
  const char* what;
  std::string from, to;  // replaced once in the sample line
  // Whether the edited text must still convert; when false, one bad value has to refuse the whole
  // answer.
  bool converts;
};

std::string edited(std::string text, const Edit& edit) {
  // An empty search text means no edit. Without this line find would match at position 0 and
  // insert the replacement in front of the sample.
  if (edit.from.empty()) return text;
  const auto at = text.find(edit.from);
  // If a sample changes and the searched text is gone, the case would quietly test the unedited
  // sample; this makes it fail instead.
  EXPECT_NE(at, std::string::npos) << edit.what;
  // Only the first match is replaced, so a search text must be long enough that its first
  // occurrence is the intended one.
  return at == std::string::npos ? text : text.replace(at, edit.from.size(), edit.to);
}

// The answers an edit of `sample` (an element with "id":41) is read in: alone, and after an unedited
// element in spaced-out text. "keys in another order" moves the id to the end.
std::vector<std::string> answersWith(const std::string& sample, const Edit& edit) {
  std::string element = edited(sample, edit);
  // The edit has already cut the id out; it is put back just before the closing brace, so the
  // reader meets it after all the other keys.
  if (std::string(edit.what) == "keys in another order") element.insert(element.size() - 1, R"(,"id":41)");
  // The companion element gets id 42, so records that were swapped or read twice would show up in
  // the comparison.
  const std::string second = edited(sample, {"", R"("id":41)", R"("id":42)", true});
  return {"[" + element + "]", " [ " + second + " ,\n" + element + " ] \n"};
}

// Edits find their place by exact text, so the spacing and key order here are part of the tables
// below. "strength" occurs twice, as a list in the product and as a text on the line, and keys
// such as the branch's address check that values outside the record are skipped.
const std::string kStockLine =
    R"({"createdBy":"amina","createdDate":1714000000000,"lastModifiedBy":null,"lastModifiedDate":1714000000001,)"
    R"("id":41,"product":{"createdBy":null,"id":9,"name":"Paracetamol","alternative_names":["Panadol","Calpol"],)"
    R"("packSize":"10x10","strength":["250 MG","500 MG"],"brand":"GSK","barcodes":["6001000000018"]},)"
    R"("quantity":2,"alert_quantity":5,"branch":{"id":11,"name":"Main","address":"Moi Avenue","main":true},)"
    R"("strength":"500 MG","notification_period":3,"selling_price":500.0,"cost_price":320.5,"promotion":true,)"
    R"("promotion_amt":20.0,"promotion_percentage":null,"desired_quantity":40,"expiry_date":1746046800000,)"
    R"("isTaxable":true,"taxRate":16.0})";

TEST(ListAnswerReading, StockLinesReadAsTheTreeReaderReadsThem) {
  // Some edits rename a key to push the old value under an unknown one: the product becomes
  // {"id":9} and the rest moves to "x". Others leave a key twice, such as product as an object and
  // then null, so both readers must settle on the same one. Integer limits are tried on both
  // sides: 9223372036854775807 converts, one more is refused. A price of thirty digits converts
  // because the tree parser stores such a number as a double.
  const Edit edits[] = {
      {"the sample line", "", "", true},
      {"keys in another order", R"("id":41,)", "", true},  // moved to the end below
      {"unknown keys of every shape", R"("quantity":2,)",
       R"("quantity":2,"extra":{"a":[1,{"b":null}],"c":"\"x\""},"more":[[],{}],"flag":false,)", true},
      {"every optional value null", R"("quantity":2,"alert_quantity":5,)",
       R"("quantity":null,"alert_quantity":null,"selling_price":null,"promotion":null,"taxRate":null,)", true},
      {"product and branch null", R"("branch":{"id":11,"name":"Main","address":"Moi Avenue","main":true})",
       R"("branch":null,"product":null)", true},
      {"only the product's id", R"("product":{"createdBy")", R"("product":{"id":9},"x":{"createdBy")", true},
      {"escapes, emoji and an escaped key", R"("name":"Paracetamol")",
       R"("n\u0061me":"Para \"cet\" \\ \/ \n\t\u00e9 \ud83d\udc8a 💊 ✓")", true},
      {"an escaped text kept as received", R"("createdBy":"amina")", R"("createdBy":"a\u006dina \"A\"")", true},
      {"numbers kept as received", R"("createdDate":1714000000000)",
       R"("createdDate":[-0,-7,1.5e3,18446744073709551615,123456789012345678901234567890,{"k":1,"k":2}])", true},
      {"largest 64-bit integer", R"("expiry_date":1746046800000)", R"("expiry_date":9223372036854775807)", true},
      {"negative zero integer", R"("quantity":2)", R"("quantity":-0)", true},
      {"price with an exponent", R"("selling_price":500.0)", R"("selling_price":5e2)", true},
      {"price too long for an integer", R"("selling_price":500.0)",
       R"("selling_price":123456789012345678901234567890)", true},
      {"integer given as 1.0", R"("quantity":2)", R"("quantity":1.0)", false},
      {"integer given in text", R"("quantity":2)", R"("quantity":"2")", false},
      {"integer beyond 64 signed bits", R"("quantity":2)", R"("quantity":9223372036854775808)", false},
      {"integer beyond 64 unsigned bits", R"("quantity":2)", R"("quantity":18446744073709551616)", false},
      {"price without a fraction", R"("selling_price":500.0)", R"("selling_price":500)", false},
      {"price in text", R"("selling_price":500.0)", R"("selling_price":"500.0")", false},
      {"flag in text", R"("promotion":true)", R"("promotion":"true")", false},
      {"flag as a number", R"("isTaxable":true)", R"("isTaxable":1)", false},
      {"name as a number", R"("name":"Paracetamol")", R"("name":7)", false},
      {"strength list holding a number", R"(["250 MG","500 MG"])", R"(["250 MG",500])", false},
      {"barcodes as one text", R"(["6001000000018"])", R"("6001000000018")", false},
      {"product id missing", R"("id":9,)", "", false},
      {"product id null", R"("id":9,)", R"("id":null,)", false},
      {"product id with a fraction", R"("id":9,)", R"("id":9.5,)", false},
      {"product as a text", R"("product":{)", R"("product":"x","p":{)", false},
      {"branch as an array", R"("branch":{"id":11,"name":"Main","address":"Moi Avenue","main":true})",
       R"("branch":[11])", false},
      {"branch name as an object", R"("name":"Main")", R"("name":{})", false},
      {"a lone surrogate", R"("name":"Paracetamol")", R"("name":"\ud800")", false},
      {"invalid UTF-8", R"("name":"Paracetamol")", "\"name\":\"Para\xff\"", false},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    // Each edit runs twice, so the edited line is read both as the first element and behind
    // another one.
    for (const std::string& answer : answersWith(kStockLine, edit))
      expectSameOutcome<StockData>(answer, &StockData::listFromAnswer, edit.converts);
  }
}

TEST(ListAnswerReading, WholeAnswersReadAsTheTreeReaderReadsThem) {
  const std::string line = kStockLine;
  // These cases concern the text around the elements. A byte order mark and outer whitespace are
  // accepted, but a stray bracket, a trailing comma or a cut-off second element refuses the answer
  // although its first line is good. An empty list converts, while null and an empty text do not.
  const struct {
    std::string answer;
    bool converts;
  } answers[] = {
      {"[]", true},
      {" \r\n[ ]\t", true},
      {"\xEF\xBB\xBF[" + line + "]", true},
      {"[" + line + ",7]", false},                 // an element that is not an object
      {"[" + line + ",[" + line + "]]", false},  // nor an array holding one
      {"[" + line + ",null]", false},
      {"[" + line + "," + line.substr(0, 90), false},  // cut short
      {"[" + line + "] ]", false},                      // something after the array
      {"[" + line + ",]", false},
      {line, false},  // one object, not a list
      {R"("[]")", false},
      {"12", false},
      {"null", false},
      {"Service Unavailable", false},
      {"", false},
  };
  for (const auto& [answer, converts] : answers) expectSameOutcome<StockData>(answer, &StockData::listFromAnswer, converts);
}

// A long list's repeated texts are made once and shared by the lines holding them; lists that differ
// only after a shared start, in spacing, or in escapes still read as written.
TEST(ListAnswerReading, RepeatedTextsAreSharedBetweenLines) {
  const char* strengths[] = {R"(["250 MG","500 MG"])", R"(["250 MG"])",           R"(["250 MG","500 MG","1 G"])",
                             R"([ "250 MG" , "500 MG" ])", R"(["250 MG","500\u0020MG"])", "[]",
                             R"(["250 MG","500 MG"])", "null"};
  std::string answer = "[";
  for (const char* strength : strengths) {
    // The text starts with the bracket alone, so a comma is added before every line but the first.
    if (answer.size() > 1) answer += ",";
    answer += edited(kStockLine, {"", R"(["250 MG","500 MG"])", strength, true});
  }
  answer += "]";
  expectSameOutcome<StockData>(answer, &StockData::listFromAnswer, true);

  // Read again because the comparison above keeps no records. The list is const, so indexing it
  // does not detach the data whose sharing is about to be tested.
  const StockList lines = StockData::listFromAnswer(QByteArray::fromStdString(answer));
  ASSERT_EQ(lines.size(), 8);
  const StockProductData& first = *lines[0].product;
  const StockProductData& again = *lines[6].product;
  // isSharedWith is true only if both texts use the same storage; equal content in two copies
  // would fail.
  EXPECT_TRUE(first.brand->isSharedWith(*again.brand));
  EXPECT_TRUE(first.packSize->isSharedWith(*again.packSize));
  // Compares the addresses of the two lists' storage, so equal lists built separately would not
  // pass.
  EXPECT_EQ(first.strength.constData(), again.strength.constData());  // one list for both lines
  EXPECT_TRUE(first.strength[0].isSharedWith(lines[1].product->strength[0]));
}

// Long answers (a megabyte and more) reuse one parser from answer to answer: one that grows, one
// refused half-way and the next one all read as the tree reader reads them.
TEST(ListAnswerReading, LongAnswersReadOneAfterAnother) {
  // Builds an answer whose lines differ only in id, counted from 0, so a record left over from an
  // earlier position or answer would be noticed.
  const auto linesOf = [](int count) {
    std::string answer = "[";
    for (int i = 0; i < count; ++i) {
      if (i > 0) answer += ",";
      answer += edited(kStockLine, {"", R"("id":41)", R"("id":)" + std::to_string(i), true});
    }
    return answer + "]";
  };
  const std::string longAnswer = linesOf(2000), longer = linesOf(3000);
  // 2000 lines pass this mark only if each takes more than about 524 bytes. Should the sample line
  // shrink, the test stops here instead of silently covering short answers.
  ASSERT_GT(longAnswer.size(), 1024u * 1024u);
  expectSameOutcome<StockData>(longAnswer, &StockData::listFromAnswer, true);
  expectSameOutcome<StockData>(longer, &StockData::listFromAnswer, true);
  // Dropping two characters removes the final brace and bracket, so the text breaks off inside the
  // last of 3000 lines.
  expectSameOutcome<StockData>(longer.substr(0, longer.size() - 2), &StockData::listFromAnswer, false);
  std::string badLine = longAnswer;
  // rfind picks the last line, so 1999 good lines come before the bad one. 12 is the length of the
  // replaced text "quantity":2 with its quotes.
  badLine.replace(badLine.rfind(R"("quantity":2)"), 12, R"("quantity":"2")");
  expectSameOutcome<StockData>(badLine, &StockData::listFromAnswer, false);
  // The first answer is read once more to prove that the two refused ones left nothing behind that
  // changes the result.
  expectSameOutcome<StockData>(longAnswer, &StockData::listFromAnswer, true);
}

// The catalogue and a distributor's catalogue, through the same reading layer.
TEST(ListAnswerReading, CatalogueProductsReadAsTheTreeReaderReadsThem) {
  // alternative_names is a text that looks like a list here, unlike the array in the stock line,
  // and has to be kept the same way by both readers.
  const std::string product =
      R"({"id":9,"name":"Paracetamol","alternative_names":"['Panadol']","packSize":"10x10",)"
      R"("strength":["250 MG"],"brand":"GSK","barcodes":["6001000000018"],"extra":[{}]})";
  // A catalogue product may lack its id, whereas a product inside a stock line may not. The pack
  // size is not among the compared fields, yet a number there still refuses the list.
  const Edit edits[] = {
      {"the sample product", "", "", true},
      {"no id", R"("id":9,)", "", true},
      {"id in text", R"("id":9)", R"("id":"9")", false},
      {"pack size as a number", R"("packSize":"10x10")", R"("packSize":10)", false},
      {"strengths holding null", R"(["250 MG"])", R"(["250 MG",null])", false},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    // The unedited product comes first, so a refusal happens after one element has been read.
    const std::string answer = "[" + product + "," + edited(product, edit) + "]";
    expectSameOutcome<ProductData>(answer, &ProductData::listFromAnswer, edit.converts);
  }
}

TEST(ListAnswerReading, DistributorProductsReadAsTheTreeReaderReadsThem) {
  const std::string product =
      R"({"product_id":30,"name":"Amoxil","brand":null,"quantity":"12","price":"450.50",)"
      R"("alternative_names":["Amoxicillin"],"packSize":null,"strength":["500 MG"],"taxAmount":72.08})";
  // "1e999" is a well-formed number too large for a double and counts as 0, like the unreadable
  // "twelve". Leaving out the price is refused, while leaving out the name is not.
  const Edit edits[] = {
      {"the sample product", "", "", true},
      {"unreadable quantity and price count 0", R"("quantity":"12","price":"450.50")",
       R"("quantity":"twelve","price":"1e999")", true},
      {"no name", R"("name":"Amoxil",)", "", true},
      {"quantity as a number", R"("quantity":"12")", R"("quantity":12)", false},
      {"price missing", R"("price":"450.50",)", "", false},
      {"product id missing", R"("product_id":30,)", "", false},
      {"tax amount without a fraction", R"("taxAmount":72.08)", R"("taxAmount":72)", false},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    const std::string answer = "[" + product + "," + edited(product, edit) + "]";
    expectSameOutcome<DistributorProduct>(answer, &DistributorProduct::listFromAnswer, edit.converts);
  }
}

// Orders come back in a std::vector, but the comparison works on QList, so this wraps the call in
// the shape expectSameOutcome needs.
QList<DataOrderItem> ordersFromAnswer(const QByteArray& answer) {
  const std::vector<DataOrderItem> orders = DataOrderItem::listFromAnswer(answer);
  return QList<DataOrderItem>(orders.begin(), orders.end());
}

// A history page read as the history reads it must hold the sales (or the failure) of the tree
// reader's records made compact.
void expectSameSales(const std::string& answer) {
  SCOPED_TRACE(answer);
  const QByteArray bytes = QByteArray::fromStdString(answer);
  const auto sales = [](const QList<DataOrderItem>& orders) {
    // A new compactor is made for each call, so the two sides share no items or texts and can be
    // equal only by value.
    const std::vector<SoldSale> sold = SoldSaleCompactor().compact(std::vector<DataOrderItem>(orders.begin(), orders.end()));
    return QList<SoldSale>(sold.begin(), sold.end());
  };
  const Outcome<SoldSale> tree = outcomeOf([&] {
    return sales(mapJsonArrayText(bytes, [](const Json& json) { return DataOrderItem::fromJson(json); }));
  });
  const Outcome<SoldSale> read = outcomeOf([&] {
    // This side goes from the bytes straight to sales, without the list of orders that the other
    // side builds first.
    const std::vector<SoldSale> sold = SoldSaleCompactor().compactAnswer(bytes);
    return QList<SoldSale>(sold.begin(), sold.end());
  });
  // No expected result is passed in: the callers run expectSameOutcome on the same answer just
  // before, which settles whether it converts.
  EXPECT_TRUE(sameOutcome(read, tree)) << (read.index() == 1 ? std::get<1>(read) : "converted");
}

// Must stay above kOrder, which is built from it, since these strings are initialised in order of
// definition. The order holds this party three times: as the business of the stock line's branch,
// as the business of its own branch, and as ordered_by. An edit aimed at a party's field therefore
// hits the one inside the stock line.
const std::string kParty =
    R"({"createdBy":null,"createdDate":1700000000000,"lastModifiedBy":null,"lastModifiedDate":1700000000000,"id":3,)"
    R"("name":"Uzima Pharmacy","address":"Moi Avenue","country":"Kenya","pharmacode":"PH-2231","status":"ACTIVE",)"
    R"("type":"PHARMACY","latitude":-1.2833,"longitude":36.8167,"test":false,"currency":"KES","business_website":null,)"
    R"("business_logo":"http://127.0.0.1/logo.png","business_cover_photo":null,"socials":{"x":"@uzima"}})";

// An order as GET "/orders" and "/pos" answer it: a line drawing on a stock line, a branch, both parties.
const std::string kOrder =
    R"({"createdBy":"Amina","createdDate":1714000000000,"lastModifiedBy":null,"lastModifiedDate":1714000000001,)"
    R"("id":41,"order_date":"2026-12-16T09:30:00","order_status":"COMPLETED","order_type":"POS",)"
    R"("payment_amount":150.0,"payment_status":"PAID","payment_type":"CASH","payment_date":null,"payment_ref":"QX1",)"
    R"("delivery_date":null,"delivery_status":null,"delivery_type":"PICKUP","delivery_address":null,)"
    R"("orderDetails":[{"createdBy":"Amina","createdDate":1714000000000,"lastModifiedBy":null,)"
    R"("lastModifiedDate":1714000000000,"id":7,"quantity":2,"item_price":75.0,"total_price":150.0,"status":"ACCEPTED",)"
    R"("stocks":[{"createdBy":"stock","createdDate":1713000000000,"lastModifiedBy":null,"lastModifiedDate":1713000000000,)"
    R"("id":5,"product":{"createdBy":null,"id":300,"name":"Panadol","alternative_names":["Paracetamol"],)"
    R"("packSize":"10x10","strength":["500mg","1g"],"brand":"GSK"},"quantity":240,"alert_quantity":20,)"
    R"("branch":{"id":11,"name":"Main","address":"Moi Avenue","business":)" + kParty +
    R"(,"main":true,"latitude":"-1.28","longitude":"36.82"},"strength":"500mg","notification_period":30,)"
    R"("selling_price":75.0,"cost_price":50.0,"promotion":true,"promotion_amt":null,"promotion_percentage":null,)"
    R"("desired_quantity":100,"expiry_date":1800000000000}],"stock_transfer":null}],)"
    R"("branch":{"createdBy":null,"id":11,"name":"Main","address":"Moi Avenue","business":)" + kParty +
    R"(,"main":true},"ordered_by":)" + kParty + R"(,"ordered_to":null})";

TEST(ListAnswerReading, OrdersAndSalesReadAsTheTreeReaderReadsThem) {
  // Nested parts are removed by renaming: "orderDetails":null,"lines":[ leaves the old lines under
  // an unknown key and the text valid. Since only the first match is edited, the case for an order
  // line's createdBy reaches as far as "id":7 to get past the order's own. That field takes the
  // number 17 on the order but refuses 5 on a line. A date text that cannot be understood still
  // converts, while a date given as a number is refused.
  const Edit edits[] = {
      {"the sample order", "", "", true},
      {"keys in another order", R"("id":41,)", "", true},  // moved to the end below
      {"unknown keys of every shape", R"("order_type":"POS",)",
       R"("order_type":"POS","discount":0.0,"extra":{"a":[1,{"b":null}]},"more":[[],{}],"flag":false,)", true},
      {"dates and status null", R"("order_date":"2026-12-16T09:30:00","order_status":"COMPLETED",)",
       R"("order_date":null,"order_status":null,)", true},
      {"payment null", R"("payment_amount":150.0,"payment_status":"PAID","payment_type":"CASH")",
       R"("payment_amount":null,"payment_status":null,"payment_type":null)", true},
      {"lines null", R"("orderDetails":[)", R"("orderDetails":null,"lines":[)", true},
      {"branch null", R"("branch":{"createdBy":null,"id":11)", R"("branch":null,"b":{"createdBy":null,"id":11)", true},
      {"party null", R"(,"ordered_by":{)", R"(,"ordered_by":null,"o":{)", true},
      {"a line without stocks", R"("stocks":[{)", R"("stocks":null,"s":[{)", true},
      {"a stock line without product", R"("product":{)", R"("product":null,"p":{)", true},
      {"a stock line without branch", R"("branch":{"id":11)", R"("branch":null,"b":{"id":11)", true},
      {"a date with a zone", R"("2026-12-16T09:30:00")", R"("2026-12-16T09:30:00+03:00")", true},
      {"a date alone", R"("2026-12-16T09:30:00")", R"("2026-12-16")", true},
      {"a date that is none", R"("2026-12-16T09:30:00")", R"("yesterday")", true},
      {"values kept as received", R"("payment_status":"PAID")",
       R"("payment_status":[-0,1.5e3,18446744073709551615,"\"x\"",{"k":1,"k":2}])", true},
      {"served by as a number", R"("createdBy":"Amina","createdDate":1714000000000,"lastModifiedBy":null,)",
       R"("createdBy":17,"createdDate":1714000000000,"lastModifiedBy":null,)", true},
      {"escapes and emoji", R"("name":"Panadol")", R"("n\u0061me":"Pana \"dol\" \u00e9 \ud83d\udc8a 💊")", true},
      {"id as text", R"("id":41,)", R"("id":"41",)", false},
      {"amount without a fraction", R"("payment_amount":150.0)", R"("payment_amount":150)", false},
      {"order date as a number", R"("order_date":"2026-12-16T09:30:00")", R"("order_date":1714595400000)", false},
      {"payment type as a flag", R"("payment_type":"CASH")", R"("payment_type":true)", false},
      {"lines as an object", R"("orderDetails":[)", R"("orderDetails":{},"lines":[)", false},
      {"a line that is a number", R"("orderDetails":[{)", R"("orderDetails":[7,{)", false},
      {"line quantity in text", R"("quantity":2)", R"("quantity":"2")", false},
      {"line created by as a number", R"("createdBy":"Amina","createdDate":1714000000000,"lastModifiedBy":null,)"
       R"("lastModifiedDate":1714000000000,"id":7)",
       R"("createdBy":5,"createdDate":1714000000000,"lastModifiedBy":null,"lastModifiedDate":1714000000000,"id":7)", false},
      {"stocks as an object", R"("stocks":[)", R"("stocks":{},"s":[)", false},
      {"stock modified date with a fraction", R"("lastModifiedDate":1713000000000)", R"("lastModifiedDate":1.5)", false},
      {"selling price without a fraction", R"("selling_price":75.0)", R"("selling_price":75)", false},
      {"product without id", R"("createdBy":null,"id":300,)", R"("createdBy":null,)", false},
      {"product id null", R"("id":300,)", R"("id":null,)", false},
      {"product strength holding a number", R"(["500mg","1g"])", R"(["500mg",1])", false},
      {"product as a text", R"("product":{)", R"("product":"Panadol","p":{)", false},
      {"branch as a text", R"("branch":{"createdBy":null,"id":11)", R"("branch":"Main","b":{"createdBy":null,"id":11)", false},
      {"branch main as a text", R"("main":true)", R"("main":"true")", false},
      {"business latitude in text", R"("latitude":-1.2833)", R"("latitude":"-1.28")", false},
      {"ordered to as an array", R"("ordered_to":null)", R"("ordered_to":[])", false},
      {"integer beyond 64 bits", R"("id":41,)", R"("id":9223372036854775808,)", false},
      {"a lone surrogate", R"("order_status":"COMPLETED")", R"("order_status":"\udc00")", false},
      {"invalid UTF-8", R"("order_status":"COMPLETED")", "\"order_status\":\"COMPL\xc3\"", false},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    // Both answers are checked as full orders and as compact sales, so a field that the compact
    // form drops must still refuse the answer when its kind is wrong.
    for (const std::string& answer : answersWith(kOrder, edit)) {
      expectSameOutcome<DataOrderItem>(answer, &ordersFromAnswer, edit.converts);
      expectSameSales(answer);
    }
  }
}

TEST(ListAnswerReading, WholeOrderAnswersReadAsTheTreeReaderReadsThem) {
  const std::string order = kOrder;
  // The fourth answer ends 700 characters into its second order, so the cut falls inside nested
  // data after one complete order.
  const std::string answers[] = {
      "[]", "\xEF\xBB\xBF[" + order + "]", "[" + order + ",null]", "[" + order + "," + order.substr(0, 700),
      "[" + order + "] ]", order, R"("[]")", "null", "Service Unavailable", "",
  };
  for (const std::string& answer : answers) {
    // The expected result is derived from the text: the empty list and the answer starting with a
    // byte order mark convert, and the others are refused.
    expectSameOutcome<DataOrderItem>(answer, &ordersFromAnswer, answer == "[]" || answer.starts_with("\xEF"));
    expectSameSales(answer);
  }
}

}  // namespace

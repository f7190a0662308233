// Long list answers are read with simdjson instead of the nlohmann reader: the same texts must give
// the same records, or the same failure, through both.

#include "configuration/src/data_models/all_products.h"
#include "configuration/src/data_models/buy_data_model.h"
#include "configuration/src/data_models/stocks_data.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <variant>

namespace {

// What two records of one kind must share to be the same.
auto fieldsOf(const StockProductData& p) {
  return std::tie(p.id, p.name, p.alternativeNames, p.packSize, p.strength, p.brand, p.barcodes);
}
auto fieldsOf(const StockBranchData& b) { return std::tie(b.id); }
template <class Record>
auto fieldsOf(const std::optional<Record>& record) {
  return record ? std::optional(fieldsOf(*record)) : std::nullopt;
}
auto fieldsOf(const StockData& s) {
  return std::make_tuple(s.createdBy, s.createdDate, s.lastModifiedBy, s.lastModifiedDate, s.id, fieldsOf(s.product),
                         s.quantity, s.alertQuantity, fieldsOf(s.branch), s.strength, s.notificationPeriod,
                         s.sellingPrice, s.costPrice, s.promotion, s.promotionAmt, s.promotionPercentage,
                         s.desiredQuantity, s.expiryDate, s.isTaxable, s.taxRate);
}
auto fieldsOf(const ProductData& p) {
  return std::tie(p.id, p.name, p.alternativeNames, p.strength, p.brand, p.barcodes);
}
auto fieldsOf(const DistributorProduct& p) {
  return std::tie(p.productId, p.name, p.brand, p.quantity, p.price, p.alternativeNames, p.packSize, p.strength,
                  p.cartQuantity, p.taxAmount);
}

// The records of an answer, or the message of the JsonTypeError refusing it.
template <class Record>
using Outcome = std::variant<QList<Record>, std::string>;

template <class Record>
bool sameOutcome(const Outcome<Record>& a, const Outcome<Record>& b) {
  if (a.index() != b.index()) return false;
  if (a.index() == 1) return std::get<1>(a) == std::get<1>(b);
  const QList<Record>& left = std::get<0>(a);
  const QList<Record>& right = std::get<0>(b);
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](const Record& x, const Record& y) { return fieldsOf(x) == fieldsOf(y); });
}

template <class Read>
auto outcomeOf(Read read) -> Outcome<typename decltype(read())::value_type> {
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
  const Outcome<Record> tree =
      outcomeOf([&] { return mapJsonArrayText(bytes, [](const Json& json) { return Record::fromJson(json); }); });
  const Outcome<Record> read = outcomeOf([&] { return listFromAnswer(bytes); });
  EXPECT_EQ(std::holds_alternative<QList<Record>>(tree), converts)
      << (converts ? std::get<std::string>(tree) : "converted");
  EXPECT_TRUE(sameOutcome(read, tree)) << (read.index() == 1 ? std::get<1>(read) : "converted");
  // Bytes with room for simdjson's padding are read in place: the same outcome.
  QByteArray roomy = bytes;
  roomy.reserve(bytes.size() + 256);
  EXPECT_TRUE(sameOutcome(outcomeOf([&] { return listFromAnswer(roomy); }), tree));
}

struct Edit {
  const char* what;
  std::string from, to;  // replaced once in the sample line
  bool converts;
};

std::string edited(std::string text, const Edit& edit) {
  if (edit.from.empty()) return text;
  const auto at = text.find(edit.from);
  EXPECT_NE(at, std::string::npos) << edit.what;
  return at == std::string::npos ? text : text.replace(at, edit.from.size(), edit.to);
}

const std::string kStockLine =
    R"({"createdBy":"amina","createdDate":1714000000000,"lastModifiedBy":null,"lastModifiedDate":1714000000001,)"
    R"("id":41,"product":{"createdBy":null,"id":9,"name":"Paracetamol","alternative_names":["Panadol","Calpol"],)"
    R"("packSize":"10x10","strength":["250 MG","500 MG"],"brand":"GSK","barcodes":["6001000000018"]},)"
    R"("quantity":2,"alert_quantity":5,"branch":{"id":11,"name":"Main","address":"Moi Avenue","main":true},)"
    R"("strength":"500 MG","notification_period":3,"selling_price":500.0,"cost_price":320.5,"promotion":true,)"
    R"("promotion_amt":20.0,"promotion_percentage":null,"desired_quantity":40,"expiry_date":1746046800000,)"
    R"("isTaxable":true,"taxRate":16.0})";

TEST(ListAnswerReading, StockLinesReadAsTheTreeReaderReadsThem) {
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
    std::string line = edited(kStockLine, edit);
    if (std::string(edit.what) == "keys in another order") line.insert(line.size() - 1, R"(,"id":41)");
    const std::string second = edited(kStockLine, {"", R"("id":41)", R"("id":42)", true});
    expectSameOutcome<StockData>("[" + line + "]", &StockData::listFromAnswer, edit.converts);
    expectSameOutcome<StockData>(" [ " + second + " ,\n" + line + " ] \n", &StockData::listFromAnswer, edit.converts);
  }
}

TEST(ListAnswerReading, WholeAnswersReadAsTheTreeReaderReadsThem) {
  const std::string line = kStockLine;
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
    if (answer.size() > 1) answer += ",";
    answer += edited(kStockLine, {"", R"(["250 MG","500 MG"])", strength, true});
  }
  answer += "]";
  expectSameOutcome<StockData>(answer, &StockData::listFromAnswer, true);

  const StockList lines = StockData::listFromAnswer(QByteArray::fromStdString(answer));
  ASSERT_EQ(lines.size(), 8);
  const StockProductData& first = *lines[0].product;
  const StockProductData& again = *lines[6].product;
  EXPECT_TRUE(first.brand->isSharedWith(*again.brand));
  EXPECT_TRUE(first.packSize->isSharedWith(*again.packSize));
  EXPECT_EQ(first.strength.constData(), again.strength.constData());  // one list for both lines
  EXPECT_TRUE(first.strength[0].isSharedWith(lines[1].product->strength[0]));
}

// Long answers (a megabyte and more) reuse one parser from answer to answer: one that grows, one
// refused half-way and the next one all read as the tree reader reads them.
TEST(ListAnswerReading, LongAnswersReadOneAfterAnother) {
  const auto linesOf = [](int count) {
    std::string answer = "[";
    for (int i = 0; i < count; ++i) {
      if (i > 0) answer += ",";
      answer += edited(kStockLine, {"", R"("id":41)", R"("id":)" + std::to_string(i), true});
    }
    return answer + "]";
  };
  const std::string longAnswer = linesOf(2000), longer = linesOf(3000);
  ASSERT_GT(longAnswer.size(), 1024u * 1024u);
  expectSameOutcome<StockData>(longAnswer, &StockData::listFromAnswer, true);
  expectSameOutcome<StockData>(longer, &StockData::listFromAnswer, true);
  expectSameOutcome<StockData>(longer.substr(0, longer.size() - 2), &StockData::listFromAnswer, false);
  std::string badLine = longAnswer;
  badLine.replace(badLine.rfind(R"("quantity":2)"), 12, R"("quantity":"2")");
  expectSameOutcome<StockData>(badLine, &StockData::listFromAnswer, false);
  expectSameOutcome<StockData>(longAnswer, &StockData::listFromAnswer, true);
}

// The catalogue and a distributor's catalogue, through the same reading layer.
TEST(ListAnswerReading, CatalogueProductsReadAsTheTreeReaderReadsThem) {
  const std::string product =
      R"({"id":9,"name":"Paracetamol","alternative_names":"['Panadol']","packSize":"10x10",)"
      R"("strength":["250 MG"],"brand":"GSK","barcodes":["6001000000018"],"extra":[{}]})";
  const Edit edits[] = {
      {"the sample product", "", "", true},
      {"no id", R"("id":9,)", "", true},
      {"id in text", R"("id":9)", R"("id":"9")", false},
      {"pack size as a number", R"("packSize":"10x10")", R"("packSize":10)", false},
      {"strengths holding null", R"(["250 MG"])", R"(["250 MG",null])", false},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    const std::string answer = "[" + product + "," + edited(product, edit) + "]";
    expectSameOutcome<ProductData>(answer, &ProductData::listFromAnswer, edit.converts);
  }
}

TEST(ListAnswerReading, DistributorProductsReadAsTheTreeReaderReadsThem) {
  const std::string product =
      R"({"product_id":30,"name":"Amoxil","brand":null,"quantity":"12","price":"450.50",)"
      R"("alternative_names":["Amoxicillin"],"packSize":null,"strength":["500 MG"],"taxAmount":72.08})";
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

}  // namespace

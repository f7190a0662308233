/*
 * Checks how a distributor and its catalogue entries are read from JSON, and which odd values
 * become a default and which refuse the input. Two builders each hold one valid object, and a test
 * passes a lambda that changes part of it, so a failure points at that change. The reading table
 * checks the converted record, while the failure tables put the edited entry behind a good one and
 * expect JsonTypeError. Catalogue lists go through both fromApi, on a parsed tree, and
 * listFromAnswer, on the bytes of an answer.
 */
#include "configuration/src/data_models/buy_data_model.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One catalogue entry as the distributor's list gives it; `adjust` edits it.
Json productJson(const std::function<void(Json&)>& adjust = {}) {
  // Quantity and price are texts while taxAmount is a number with a fraction. The failure table
  // swaps these kinds one at a time, so changing a kind here would turn some of its cases into
  // valid input.
  Json product = Json::parse(R"({
    "product_id": 30, "name": "Amoxil 500", "brand": "GSK", "quantity": "12", "price": "149.50",
    "alternative_names": ["Amoxicillin", "Amoxi"], "packSize": "100s", "strength": ["500 MG"], "taxAmount": 16.0
  })");
  // A default-constructed std::function tests as false, so productJson() gives the entry unedited;
  // calling the empty function would throw std::bad_function_call.
  if (adjust) adjust(product);
  return product;
}

Json distributorJson(const std::function<void(Json&)>& adjust = {}) {
  Json distributor = Json::parse(R"({"id": 7, "business_name": "Alpha Pharma", "business_address": "Tom Mboya St",
                                     "test": false})");
  if (adjust) adjust(distributor);
  return distributor;
}

TEST(DistributorProduct, ReadsACatalogueEntryAsOneUnitOfTheCart) {
  const auto p = DistributorProduct::fromJson(productJson());
  EXPECT_EQ(p.productId, 30);
  EXPECT_EQ(p.name, "Amoxil 500");
  EXPECT_EQ(p.brand, QString("GSK"));
  EXPECT_EQ(p.quantity, 12);
  EXPECT_EQ(p.price, 149.5);
  EXPECT_EQ(p.taxAmount, 16.0);
  EXPECT_EQ(p.cartQuantity, 1);
  EXPECT_EQ(p.alternativeNamesText(), "Amoxicillin, Amoxi");
  // The pack size is compared as a Json value because the record keeps it as JSON; packSizeText()
  // turns it into text for display.
  EXPECT_EQ(p.packSize, Json("100s"));

  // The argument is the new cart quantity. Stock stays 12 and price stays 149.5, so the price is
  // that of one unit and is not multiplied by 5.
  const auto five = p.copyWith(5);
  EXPECT_EQ(five.cartQuantity, 5);
  EXPECT_EQ(five.copyWith(1).productId, p.productId);
  EXPECT_EQ(five.price, p.price);
  EXPECT_EQ(five.quantity, p.quantity);
  EXPECT_EQ(five.taxAmount, p.taxAmount);
  EXPECT_EQ(five.strength, p.strength);
  EXPECT_EQ(p.cartQuantity, 1);  // the original is unchanged
}

struct ReadCase {
  // Becomes the last part of the test's name, so it must be unique within its table and hold only
  // letters, digits and underscores, or googletest rejects it.
  const char* name;
  std::function<void(Json&)> adjust;
  std::function<void(const DistributorProduct&)> check;
};

class DistributorProductReading : public ::testing::TestWithParam<ReadCase> {};

// The converted record is a temporary that lives until the end of this statement, long enough for
// the check that takes it by reference.
TEST_P(DistributorProductReading, Converts) { GetParam().check(DistributorProduct::fromJson(productJson(GetParam().adjust))); }

// A quantity or price of the right kind but without a usable number reads as 0 instead of failing.
// "12.5" gives 0, not 12, and "inf" gives 0.0 although common number parsers accept it as
// infinity. A null tax stays apart from a tax of zero: it reads as no value.
INSTANTIATE_TEST_SUITE_P(
    Values, DistributorProductReading,
    ::testing::Values(
        ReadCase{"nullNameIsEmpty", [](Json& p) { p["name"] = nullptr; },
                 [](const DistributorProduct& p) { EXPECT_EQ(p.name, ""); }},
        ReadCase{"unreadableQuantityIsZero", [](Json& p) { p["quantity"] = "twelve"; },
                 [](const DistributorProduct& p) { EXPECT_EQ(p.quantity, 0); }},
        ReadCase{"fractionalQuantityIsZero", [](Json& p) { p["quantity"] = "12.5"; },
                 [](const DistributorProduct& p) { EXPECT_EQ(p.quantity, 0); }},
        ReadCase{"emptyPriceIsZero", [](Json& p) { p["price"] = ""; },
                 [](const DistributorProduct& p) { EXPECT_EQ(p.price, 0.0); }},
        ReadCase{"endlessPriceIsZero", [](Json& p) { p["price"] = "inf"; },
                 [](const DistributorProduct& p) { EXPECT_EQ(p.price, 0.0); }},
        ReadCase{"nullTaxIsNone", [](Json& p) { p["taxAmount"] = nullptr; },
                 [](const DistributorProduct& p) { EXPECT_FALSE(p.taxAmount.has_value()); }},
        ReadCase{"absentLooseValuesShowNothing",
                 [](Json& p) { p.erase("strength"); p.erase("alternative_names"); p["packSize"] = nullptr; },
                 [](const DistributorProduct& p) {
                   // Two of the keys are erased and packSize is null, so absent and null both have
                   // to end as an empty text.
                   EXPECT_EQ(p.strengthText(), "");
                   EXPECT_EQ(p.alternativeNamesText(), "");
                   EXPECT_EQ(p.packSizeText(), "");
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

struct LooseCase {
  const char* json;
  const char* text;
};

class LooseValueText : public ::testing::TestWithParam<LooseCase> {};

TEST_P(LooseValueText, ShowsTheValueWithoutBracketsOrQuotes) {
  EXPECT_EQ(looseValueText(Json::parse(GetParam().json)), GetParam().text);
}

// The third case is a JSON text that only looks like a list: its brackets, single quotes and
// trailing space must go too. A null on its own shows nothing, but a null inside a list shows as
// the word null.
INSTANTIATE_TEST_SUITE_P(Values, LooseValueText,
                         ::testing::Values(LooseCase{R"(["A", "B"])", "A, B"}, LooseCase{R"(["500 MG"])", "500 MG"},
                                           LooseCase{R"("['Panadol', 'Calpol'] ")", "Panadol, Calpol"},
                                           LooseCase{"10", "10"}, LooseCase{"[]", ""}, LooseCase{"null", ""},
                                           LooseCase{R"(["250 MG", null])", "250 MG, null"}));

// One bad entry fails the whole list, so a misread catalogue is never shown in part.
struct FailCase {
  // Used as the test name's suffix, under the same naming rule as in ReadCase.
  const char* name;
  std::function<void(Json&)> adjust;
};

class DistributorProductListFailure : public ::testing::TestWithParam<FailCase> {};

TEST_P(DistributorProductListFailure, FailsTheWholeList) {
  // The good entry comes first, so the failure arises after one record could already be converted,
  // and that record must not come back as a shorter list.
  const Json list = Json::array({productJson(), productJson(GetParam().adjust)});
  EXPECT_THROW(DistributorProduct::fromApi(list), JsonTypeError);
  // Dumping keeps the kinds apart: 16.0 is written with its fraction and 16 without, so the bytes
  // fail for the same reason as the tree.
  EXPECT_THROW(DistributorProduct::listFromAnswer(QByteArray::fromStdString(list.dump())), JsonTypeError);
}

// The kind is checked before the content: the text "twelve" counts as 0 in the table above, yet
// the number 12 is refused. Likewise taxAmount 16 is refused where 16.0 is accepted.
INSTANTIATE_TEST_SUITE_P(
    Values, DistributorProductListFailure,
    ::testing::Values(FailCase{"quantityAsNumber", [](Json& p) { p["quantity"] = 12; }},
                      FailCase{"quantityNull", [](Json& p) { p["quantity"] = nullptr; }},
                      FailCase{"priceAsNumber", [](Json& p) { p["price"] = 149.5; }},
                      FailCase{"taxWithoutFraction", [](Json& p) { p["taxAmount"] = 16; }},
                      FailCase{"taxAsText", [](Json& p) { p["taxAmount"] = "16.0"; }},
                      FailCase{"productIdAsText", [](Json& p) { p["product_id"] = "30"; }},
                      FailCase{"brandAsNumber", [](Json& p) { p["brand"] = 3; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DistributorProduct, ListsKeepTheBackendsOrder) {
  // The ids run 30, then 10, so a reader that sorted by id would fail the checks on index 1.
  const Json list = Json::array({productJson(), productJson([](Json& p) { p["product_id"] = 10; })});
  const auto fromTree = DistributorProduct::fromApi(list);
  const auto fromText = DistributorProduct::listFromAnswer(QByteArray::fromStdString(list.dump()));
  // ASSERT ends the test here on a wrong size, before index 1 is read out of range.
  ASSERT_EQ(fromTree.size(), 2);
  ASSERT_EQ(fromText.size(), 2);
  EXPECT_EQ(fromTree[1].productId, 10);
  EXPECT_EQ(fromText[1].productId, 10);
  // One bare object is refused, not taken as a list of one.
  EXPECT_THROW(DistributorProduct::listFromAnswer(R"({"product_id": 30})"), JsonTypeError);
}

TEST(Distributor, ReadsTheSellerAndOptionalFields) {
  const auto alpha = Distributor::fromJson(distributorJson());
  EXPECT_EQ(alpha.id, 7);
  EXPECT_EQ(alpha.businessName, "Alpha Pharma");
  EXPECT_EQ(alpha.businessAddress, QString("Tom Mboya St"));
  // Comparing an optional with false succeeds only if it holds a value, so this also proves that
  // the flag was read.
  EXPECT_EQ(alpha.test, false);

  const auto bare = Distributor::fromJson(distributorJson([](Json& d) {
    // One key is absent and the other null; both must read as no value.
    d.erase("business_address");
    d["test"] = nullptr;
  }));
  EXPECT_FALSE(bare.businessAddress.has_value());
  EXPECT_FALSE(bare.test.has_value());
}

class DistributorListFailure : public ::testing::TestWithParam<FailCase> {};

TEST_P(DistributorListFailure, FailsTheWholeList) {
  EXPECT_THROW(Distributor::fromApi(Json::array({distributorJson(), distributorJson(GetParam().adjust)})), JsonTypeError);
}

// The business name is required, so erasing it fails, while the address may be absent but not of
// another kind.
INSTANTIATE_TEST_SUITE_P(Values, DistributorListFailure,
                         ::testing::Values(FailCase{"noBusinessName", [](Json& d) { d.erase("business_name"); }},
                                           FailCase{"idAsText", [](Json& d) { d["id"] = "7"; }},
                                           FailCase{"addressAsNumber", [](Json& d) { d["business_address"] = 1; }},
                                           FailCase{"testAsText", [](Json& d) { d["test"] = "true"; }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

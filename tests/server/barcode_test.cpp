/*
 * Follows product barcodes from the seeded catalogue to codes that a business adds itself. A code
 * is posted through the API and then looked for in the catalogue and the stock list, as the
 * business that added it and as another one. The last test goes through the grounds for refusal,
 * comparing the exact message where it is meant for people, and checks that nothing was stored.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/gtin.h"
#include "server/seed/catalogue_data.h"
#include "tests/server/shop_fixture.h"

namespace selvarinex::server::testing {
namespace {

class Barcodes : public ShopTest {
 protected:
  Answer addBarcode(Id product, const Json& body, const std::string& email = kOwner) {
    return api().post("/products/" + std::to_string(product) + "/barcodes", body, token(email));
  }
  // Looks the product up in the full list as the given account sees it. An unknown product gives
  // null, whose "barcodes" matches no expected list, so the caller's comparison fails.
  Json catalogueProduct(Id product, const std::string& email = kOwner) {
    const Answer answer = api().get("/products/all", token(email));
    EXPECT_EQ(answer.status, 200) << answer.body;
    for (const auto& entry : answer.json())
      if (entry["id"] == product) return entry;
    return nullptr;
  }
  // Builds "name (brand)", the form in which the refusal messages refer to a product.
  std::string titleOf(Id product) {
    const Json entry = catalogueProduct(product);
    return entry["name"].get<std::string>() + " (" + entry["brand"].get<std::string>() + ")";
  }
};

TEST_P(Barcodes, EveryDemoProductEndsWithItsOwnValidCatalogueCode) {
  const Answer answer = api().get("/products/all", token(kOwner));
  ASSERT_EQ(answer.status, 200);
  std::set<std::string> seen;
  for (const auto& product : answer.json()) {
    ASSERT_EQ(product.back(), product["barcodes"]) << product.dump();  // last, after the keys before it
    ASSERT_EQ(product["barcodes"].size(), 1u) << product.dump();
    const std::string code = product["barcodes"][0];
    EXPECT_TRUE(platform::isValidGtin(code)) << code;
    EXPECT_EQ(code.size(), 13u);
    // insert() reports false for a code already in the set, so two products sharing one are found
    // here.
    EXPECT_TRUE(seen.insert(code).second) << code;
  }
  EXPECT_EQ(catalogueProduct(productId(0))["barcodes"], Json::array({demoBarcode(0)}));
}

TEST_P(Barcodes, ACodeAddedByOneBusinessIsItsOwnInTheCatalogueAndTheStockList) {
  const Id product = productId(1);
  // Puts the product into the branch's stock first, so the loop over the stock list below has a
  // line to examine.
  ASSERT_EQ(api().post("/stock", Json::array({newLine(product, main())}), token(kOwner), main()).status, 200);

  const Answer added = addBarcode(product, {{"barcode", "5012345678900"}});
  ASSERT_EQ(added.status, 200) << added.body;
  // The catalogue's own code comes first and the business's addition after it; the comparisons
  // depend on this order.
  const Json both = Json::array({demoBarcode(1), "5012345678900"});
  EXPECT_EQ(added.json()["barcodes"], both);
  EXPECT_EQ(catalogueProduct(product)["barcodes"], both);
  for (const auto& line : stockOf(kOwner)) {
    if (line["product"]["id"] == product) {
      EXPECT_EQ(line["product"].back(), both);
    }
  }
  // Sent again: accepted, not stored twice.
  EXPECT_EQ(addBarcode(product, {{"barcode", "5012345678900"}}).status, 200);
  EXPECT_EQ(catalogueProduct(product)["barcodes"], both);

  // Another business neither sees it nor is bound by it.
  EXPECT_EQ(catalogueProduct(product, kOtherOwner)["barcodes"], Json::array({demoBarcode(1)}));
  // The same code goes on a different product here. It succeeds because a code added by one
  // business is reserved within that business only.
  EXPECT_EQ(addBarcode(productId(2), {{"barcode", "5012345678900"}}, kOtherOwner).status, 200);
}

TEST_P(Barcodes, RefusesWhatIsNotAFreeValidCodeAndSaysWhy) {
  const Id product = productId(3);
  // Occupies a valid code on another product of the same business, for the case below that tries
  // to use it again.
  ASSERT_EQ(addBarcode(productId(4), {{"barcode", "4006381333931"}}).status, 200);
  struct Case {
    const char* what;
    Id product;
    Json body;
    std::string email;
    int status;
    std::string message;  // "" when only the status is checked
  };
  // The first code differs from a valid one in its last digit. Weighting 501234567890 by 1 and 3
  // in turn gives 90, already a multiple of ten, so the check digit is 0 and not 1. The unknown
  // product and the cashier come with a valid code, so the product id and the role decide those
  // two.
  const Case cases[] = {
      {"wrong check digit", product, {{"barcode", "5012345678901"}}, kOwner, 400,
       "Barcode 5012345678901 is not a valid GTIN: the check digit should be 0"},
      {"wrong length", product, {{"barcode", "12345"}}, kOwner, 400,
       "Barcode 12345 is not a valid GTIN: it has 5 digits, where a GTIN has 8, 12, 13 or 14"},
      {"letters", product, {{"barcode", "ABCDEFGH"}}, kOwner, 400,
       "Barcode ABCDEFGH is not a valid GTIN: it may hold digits only"},
      {"the business's code of another product", product, {{"barcode", "4006381333931"}}, kOwner, 400,
       "Barcode 4006381333931 is already on " + titleOf(productId(4)) + ", not on " + titleOf(product)},
      {"the catalogue's code of another product", product, {{"barcode", demoBarcode(0)}}, kOwner, 400,
       "Barcode " + demoBarcode(0) + " is already on " + titleOf(productId(0)) + ", not on " + titleOf(product)},
      {"a number, not a text", product, {{"barcode", 5012345678900LL}}, kOwner, 400, ""},
      {"no barcode key", product, {{"code", "5012345678900"}}, kOwner, 400, ""},
      {"unknown product", 987654321, {{"barcode", "5012345678900"}}, kOwner, 404, ""},
      {"a cashier", product, {{"barcode", "5012345678900"}}, kCashier, 403, ""},
  };
  for (const Case& c : cases) {
    const Answer answer = addBarcode(c.product, c.body, c.email);
    EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body;
    if (!c.message.empty()) {
      EXPECT_EQ(answer.json()["message"], c.message) << c.what;
    }
  }
  // After all the refusals the product still has its catalogue code and no other, so none of them
  // stored anything before answering.
  EXPECT_EQ(catalogueProduct(product)["barcodes"], Json::array({demoBarcode(3)}));
}

SELVARINEX_ON_BOTH_ENGINES(Barcodes);

}  // namespace
}  // namespace selvarinex::server::testing

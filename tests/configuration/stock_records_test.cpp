/*
 * Checks how stock lines and catalogue products are read from JSON and what the records derive
 * from them: sale price, texts, low stock and expiry. Many tests start from the full line that
 * stockLine builds and change one part, so a failure points to that part. Conversion is strict
 * about JSON kinds, and one bad element makes the whole list throw JsonTypeError.
 */
#include "configuration/src/data_models/all_products.h"
#include "configuration/src/data_models/json_text_form.h"
#include "configuration/src/data_models/stocks_data.h"

#include <gtest/gtest.h>

namespace {

// A full stock line as GET "/stock" answers it; `edit` changes it before conversion.
Json stockLine(const std::function<void(Json&)>& edit = {}) {
  Json line = Json::parse(R"({
    "createdBy": "amina", "createdDate": 1714000000000, "lastModifiedBy": null, "lastModifiedDate": 1714000000000,
    "id": 41,
    "product": {"createdBy": null, "id": 9, "name": "Paracetamol", "alternative_names": ["Panadol", "Calpol"],
                "packSize": "10x10", "strength": ["250 MG", "500 MG"], "brand": "GSK",
                "barcodes": ["6001000000018", "5012345678900"]},
    "quantity": 2, "alert_quantity": 5,
    "branch": {"id": 11, "name": "Main", "address": "Moi Avenue", "main": true, "latitude": "-1.28"},
    "strength": "500 MG", "notification_period": 3, "selling_price": 500.0, "cost_price": 320.5,
    "promotion": true, "promotion_amt": 20.0, "promotion_percentage": null, "desired_quantity": 40,
    "expiry_date": 1746046800000, "isTaxable": true, "taxRate": 16.0
  })");
  // Works on the parsed object, so a case can erase a key as well as change its value.
  if (edit) edit(line);
  return line;
}

TEST(StockRecords, AFullLineKeepsEveryField) {
  const StockData s = StockData::fromJson(stockLine());
  EXPECT_EQ(s.id, 41);
  ASSERT_TRUE(s.product.has_value());
  EXPECT_EQ(s.product->id, 9);
  EXPECT_EQ(s.productName(), "Paracetamol");
  EXPECT_EQ(s.product->packSize, "10x10");
  EXPECT_EQ(s.product->barcodes, QStringList({"6001000000018", "5012345678900"}));
  EXPECT_EQ(s.quantity, 2);
  EXPECT_EQ(s.alertQuantity, 5);
  EXPECT_EQ(s.branch->id, 11);
  EXPECT_EQ(s.strengthText(), "500 MG");
  EXPECT_EQ(s.sellingPrice, 500.0);
  EXPECT_EQ(s.costPrice, 320.5);
  EXPECT_EQ(s.promotionAmt, 20.0);
  // Milliseconds since 1970, too large for 32 bits, so the field must stay a 64-bit integer.
  EXPECT_EQ(s.expiryDate, 1746046800000);
  EXPECT_EQ(s.taxRate, 16.0);
  EXPECT_EQ(s.createdBy, "amina");
  EXPECT_TRUE(s.isOnPromotion());
  // The line is on promotion with an amount and no percentage, so the price is 500.0 - 20.0 =
  // 480.0.
  EXPECT_EQ(s.salePrice(), 480.0);
}

TEST(StockRecords, KindsAreCheckedStrictly) {
  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
    bool converts;
  };
  // The kind of the JSON number counts, not just its value: prices need a fraction, so 500.0
  // converts and the integer 500 does not. Null is accepted for quantity, product and barcodes,
  // but a product that is present must have its id.
  const Case cases[] = {
      {"price with a fraction", [](Json& j) { j["selling_price"] = 500.0; }, true},
      {"price as an integer literal", [](Json& j) { j["selling_price"] = 500; }, false},
      {"discount as an integer literal", [](Json& j) { j["promotion_amt"] = 0; }, false},
      {"expiry in milliseconds", [](Json& j) { j["expiry_date"] = 1746046800000; }, true},
      {"expiry as a date text", [](Json& j) { j["expiry_date"] = "2025-05-01"; }, false},
      {"quantity as text", [](Json& j) { j["quantity"] = "2"; }, false},
      {"quantity null", [](Json& j) { j["quantity"] = nullptr; }, true},
      {"strength as a number (any)", [](Json& j) { j["strength"] = 500; }, true},
      {"product strengths as text", [](Json& j) { j["product"]["strength"] = "500 MG"; }, false},
      {"product without id", [](Json& j) { j["product"].erase("id"); }, false},
      {"product null", [](Json& j) { j["product"] = nullptr; }, true},
      {"branch id as text", [](Json& j) { j["branch"]["id"] = "11"; }, false},
      {"branch name as a number", [](Json& j) { j["branch"]["name"] = 5; }, false},
      {"taxable as text", [](Json& j) { j["isTaxable"] = "true"; }, false},
      {"product barcodes absent", [](Json& j) { j["product"].erase("barcodes"); }, true},
      {"product barcodes null", [](Json& j) { j["product"]["barcodes"] = nullptr; }, true},
      {"product barcode as a number", [](Json& j) { j["product"]["barcodes"] = Json::array({5012345678900}); }, false},
      {"product barcodes as one text", [](Json& j) { j["product"]["barcodes"] = "5012345678900"; }, false},
  };
  for (const Case& c : cases) {
    // A good line goes in front of the edited one: a result of two shows that nothing was dropped,
    // and a throw shows that one bad line fails the good one too.
    const Json list = Json::array({stockLine(), stockLine(c.edit)});
    if (c.converts) {
      EXPECT_EQ(StockData::formSidApi(list).size(), 2u) << c.what;
    } else {
      EXPECT_THROW(StockData::formSidApi(list), JsonTypeError) << c.what;
    }
  }
  EXPECT_TRUE(StockData::formSidApi(Json::array()).empty());
  EXPECT_THROW(StockData::formSidApi(Json::object()), JsonTypeError);
  EXPECT_THROW(StockData::formSidApi(Json::array({1})), JsonTypeError);
}

TEST(StockRecords, StrengthTextAndWhetherThereIsOne) {
  struct Case {
    Json strength;
    // Tells a missing key from a key holding null, which the strength value alone cannot express.
    bool absent;
    QString text;
    bool has;
  };
  // A null or missing strength reads as the text "null", and that same text received from the
  // backend also counts as no strength. A number is turned into text: 250 gives "250".
  const Case cases[] = {
      {"500 MG", false, "500 MG", true}, {nullptr, false, "null", false}, {nullptr, true, "null", false},
      {"", false, "", false},            {"null", false, "null", false},  {250, false, "250", true},
  };
  for (const Case& c : cases) {
    const StockData s = StockData::fromJson(stockLine([&](Json& j) {
      if (c.absent) j.erase("strength");
      else j["strength"] = c.strength;
    }));
    EXPECT_EQ(s.strengthText(), c.text) << c.strength.dump();
    EXPECT_EQ(s.hasStrength(), c.has) << c.strength.dump();
  }
}

TEST(StockRecords, AlternativeNamesReadTheSameAsTextOrArray) {
  // Names may arrive as a JSON array or as one text in brackets, with or without quotes and outer
  // spaces; the three forms must read alike.
  const Json forms[] = {Json::array({"Panadol", "Calpol"}), "['Panadol', 'Calpol']", " [Panadol, Calpol] "};
  for (const Json& names : forms) {
    const StockData s = StockData::fromJson(stockLine([&](Json& j) { j["product"]["alternative_names"] = names; }));
    EXPECT_EQ(s.product->alternativeNamesText(), "Panadol, Calpol") << names.dump();
    // The catalogue's product type is separate from the one inside a stock line, so the same
    // reading is checked on both.
    EXPECT_EQ(ProductData::fromJson(Json{{"alternative_names", names}}).alternativeNamesText(), "Panadol, Calpol");
  }
  EXPECT_EQ(ProductData::fromJson(Json{{"alternative_names", nullptr}}).alternativeNamesText(), "");
  EXPECT_EQ(ProductData::fromJson(Json::object()).alternativeNamesText(), "");
}

TEST(StockRecords, CatalogueProducts) {
  const auto products = ProductData::formSidApi(Json::parse(R"([
    {"id": 1, "name": "Amoxil", "strength": ["250 MG", "500 MG"], "brand": "GSK", "packSize": "20",
     "barcodes": ["5012345678900"]},
    {"id": 2, "name": "Zinc", "strength": null},
    {"name": "No id"}
  ])"));
  ASSERT_EQ(products.size(), 3u);
  EXPECT_EQ(products[0].strengthsText(), "250 MG, 500 MG");
  EXPECT_TRUE(products[1].strength.isEmpty());
  EXPECT_EQ(products[0].barcodes, QStringList({"5012345678900"}));
  EXPECT_TRUE(products[1].barcodes.isEmpty());
  // A catalogue product may lack its id, unlike the product inside a stock line.
  EXPECT_EQ(products[2].id, std::nullopt);
  EXPECT_THROW(ProductData::formSidApi(Json::parse(R"([{"id": 1, "packSize": 20}])")), JsonTypeError);
  // An id written as 1.0 is refused: ids must be integers, the reverse of the rule for prices.
  EXPECT_THROW(ProductData::formSidApi(Json::parse(R"([{"id": 1.0}])")), JsonTypeError);
  EXPECT_THROW(ProductData::formSidApi(Json::parse(R"([{"id": 1, "barcodes": [5012345678900]}])")), JsonTypeError);
}

TEST(StockRecords, CopyWithReplacesOnlyWhatIsGiven) {
  const StockData line = StockData::fromJson(stockLine());
  // The first argument is the quantity and the second the selling price; an empty one keeps the
  // current value, so passing none cannot clear a field.
  const StockData three = line.copyWith(3);
  EXPECT_EQ(three.quantity, 3);
  EXPECT_EQ(three.sellingPrice, 500.0);
  EXPECT_EQ(three.promotion, true);
  EXPECT_EQ(three.promotionAmt, 20.0);
  const StockData cheaper = line.copyWith(std::nullopt, 480.0);
  EXPECT_EQ(cheaper.quantity, 2);
  EXPECT_EQ(cheaper.sellingPrice, 480.0);
}

TEST(StockRecords, LineWithoutProductHasAnEmptyName) {
  const StockData s = StockData::fromJson(stockLine([](Json& j) { j.erase("product"); }));
  EXPECT_FALSE(s.product.has_value());
  EXPECT_EQ(s.productName(), "");
  EXPECT_EQ(s.productBrand(), "");
}

TEST(StockRecords, LowAndExpired) {
  const QDateTime now = QDateTime(QDate(2025, 5, 1), QTime(12, 0));
  struct Case {
    std::optional<qint64> quantity, alert;
    bool low;
  };
  // Low means strictly below the alert quantity, with a missing number taken as 0: 5 against 5 is
  // not low, two missing numbers give 0 < 0 and are not low, and a missing quantity against 1
  // gives 0 < 1 and is low.
  const Case lows[] = {{2, 5, true}, {5, 5, false}, {std::nullopt, std::nullopt, false},
                       {0, std::nullopt, false}, {std::nullopt, 1, true}};
  for (const Case& c : lows) {
    StockData s;
    s.quantity = c.quantity;
    s.alertQuantity = c.alert;
    EXPECT_EQ(s.isLow(), c.low) << c.quantity.value_or(-1) << "/" << c.alert.value_or(-1);
  }
  StockData s;
  // A line without an expiry date does not count as expired.
  EXPECT_FALSE(s.isExpiredAt(now));
  s.expiryDate = now.addDays(-1).toMSecsSinceEpoch();
  EXPECT_TRUE(s.isExpiredAt(now));
  s.expiryDate = now.addSecs(3600).toMSecsSinceEpoch();
  EXPECT_FALSE(s.isExpiredAt(now));
}

TEST(StockRecords, DecimalTexts) {
  // Whole values keep one decimal, others use the digits they need, and 1e15 is written out in
  // full instead of with an exponent.
  const std::pair<double, const char*> cases[] = {
      {500, "500.0"}, {99.99, "99.99"}, {0, "0.0"}, {16, "16.0"}, {-80, "-80.0"}, {0.1, "0.1"}, {1e15, "1000000000000000.0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(decimalText(value), text) << text;
}

}  // namespace

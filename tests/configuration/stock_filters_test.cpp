/*
 * Checks the filters over stock lines and products: text search, barcode search, and the low-stock
 * and expired lists. The records are built in memory, and lines found are compared as lists of
 * ids, which fixes both what is found and its order. A query that is a whole valid barcode is
 * matched against the product codes alone; other queries are searched as text.
 */
#include "configuration/src/data_models/stock_filters.h"

#include <gtest/gtest.h>

namespace {

StockData line(qint64 id, std::optional<QString> name, std::optional<QString> brand) {
  StockData s;
  s.id = id;
  // Without a name and a brand the line gets no product at all, which the search has to cope with.
  if (name || brand) {
    s.product = StockProductData{};
    s.product->name = name;
    s.product->brand = brand;
  }
  return s;
}

QList<qint64> ids(const StockList& lines) {
  QList<qint64> out;
  for (const auto& l : lines) out << l.id.value_or(-1);
  return out;
}

TEST(StockFilters, SearchesNameOrBrandInAnyCase) {
  const StockList lines = {line(1, "Paracetamol", "GSK"), line(2, "Zinc", "Paradise Labs"), line(3, "Amoxil", "Cosmos"),
                           line(4, std::nullopt, std::nullopt), line(5, std::nullopt, "Dawa"), line(6, "", std::nullopt)};
  struct Case {
    QString query;
    QList<qint64> found;
  };
  const Case cases[] = {{"PARA", {1, 2}}, {"para", {1, 2}}, {"", {1, 2, 3, 5, 6}}, {"daw", {5}}, {"xyz", {}}};
  for (const Case& c : cases) EXPECT_EQ(ids(searchStock(lines, c.query)), c.found) << c.query.toStdString();
}

TEST(StockFilters, AWholeBarcodeFindsTheLinesOfItsProductOnly) {
  StockList lines = {line(1, "Paracetamol", "Panadol"), line(2, "Amoxicillin", "Amoxil"), line(3, "Zinc", "Zincovit"),
                     line(4, "Paracetamol", "Panadol")};
  lines[0].product->barcodes = {"6001000000018"};
  lines[1].product->barcodes = {"6001000000025", "5012345678900"};
  lines[3].product->barcodes = {"6001000000018"};
  lines[2].product->name = "Zinc 6001000000025";  // a name holding digits is found by its words only
  struct Case {
    QString query;
    QList<qint64> found;
  };
  // By the EAN-13 check digit, 600100000001 weighs 6 + 1 x 3 + 1 x 3 = 12 and needs an 8 to reach
  // 20. So 6001000000018 is a code, and the same digits ending in 9 are plain text.
  const Case cases[] = {
      {"6001000000018", {1, 4}},   {" 5012345678900 ", {2}}, {"6001000000025", {2}},
      {"600100000001", {}},        // a code's first digits
      {"6001", {3}},               // a part of a code is text: found in a name only
      {"6001000000019", {}},       // not a valid code: searched as text
      {"zinc 600", {3}},
  };
  for (const Case& c : cases) EXPECT_EQ(ids(searchStock(lines, c.query)), c.found) << c.query.toStdString();
}

TEST(StockFilters, SearchesProductsByNameThenBrand) {
  ProductList products(3);
  products[0].name = "Paracetamol";
  products[1].brand = "Paradise";
  EXPECT_EQ(searchProducts(products, "PARA").size(), 2);
  EXPECT_EQ(searchProducts(products, "").size(), 2);  // the third has neither name nor brand
}

TEST(StockFilters, AlertsKeepListOrder) {
  const QDateTime now(QDate(2025, 5, 1), QTime(9, 0));
  StockList lines(4);
  for (int i = 0; i < 4; ++i) lines[i].id = i;
  lines[0].quantity = 2, lines[0].alertQuantity = 5;
  lines[1].expiryDate = now.addDays(-1).toMSecsSinceEpoch();
  lines[2].quantity = 0, lines[2].alertQuantity = 1, lines[2].expiryDate = now.addSecs(-1).toMSecsSinceEpoch();
  // Expiring later the same day is not expired at 9:00: the moment is compared, not the date.
  lines[3].expiryDate = QDateTime(QDate(2025, 5, 1), QTime(23, 0)).toMSecsSinceEpoch();
  EXPECT_EQ(ids(lowStock(lines)), (QList<qint64>{0, 2}));
  EXPECT_EQ(ids(expiredStock(lines, now)), (QList<qint64>{1, 2}));
  EXPECT_EQ(countLowStock(lines), 2);
  EXPECT_EQ(countExpiredStock(lines, now), 2);
}

}  // namespace

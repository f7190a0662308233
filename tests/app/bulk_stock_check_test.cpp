/*
 * Checks how rows of a CSV file are matched to a small catalogue and turned into stock lines.
 * `checkStockRow` gives one row either a line or a text of its problems, and `checkStockRows` does
 * this for a file, with a count of the ready rows. Ready rows are then split into chunks, marked
 * as added or not, and the rest written out as a table of problems. Row numbers are indexes into
 * the parsed file, so a header takes index 0.
 */
#include "app/modules/stock_management/model/bulk_problem_rows.h"
#include "app/modules/stock_management/model/bulk_stock_check.h"
#include "app/modules/stock_management/model/stock_request_bodies.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The entries overlap on purpose. Two products are named Panadol and differ by brand, and
// Paracetamol is the name of product 5 but also another name of product 1. Other names come as an
// array, as null, or as a string that itself holds a list.
ProductList catalogue() {
  return ProductData::formSidApi(Json::parse(R"([
    {"id": 1, "name": "Panadol", "alternative_names": ["Paracetamol"], "brand": "GSK", "strength": ["500 MG"]},
    {"id": 2, "name": "Panadol", "alternative_names": null, "brand": "Cosmos", "strength": []},
    {"id": 3, "name": "Amoxil", "alternative_names": null, "brand": "GSK", "strength": ["500 MG"]},
    {"id": 4, "name": "Zinc", "alternative_names": "['Zinkid', 'Zinc Sulphate']", "brand": "Dawa", "strength": []},
    {"id": 5, "name": "Paracetamol", "alternative_names": null, "brand": "Calpol", "strength": ["120 MG/5 ML"]}
  ])"));
}

BulkRowStatus check(const QByteArray& row) {
  // Built once and shared by the calls. `front` needs `row` to hold at least one CSV row.
  static const CatalogueLookup lookup(catalogue());
  return checkStockRow(platform::readCsv(row).front(), lookup);
}

struct RowCase {
  // Cells in order: name, brand, quantity, alert quantity, notification period, cost price,
  // selling price, expiry date, strength.
  QByteArray row;
  std::optional<qint64> product;  // the product of a ready row
  QString problem;                // or why it cannot go
};

TEST(BulkStockCheck, EachRowIsMatchedOrSaysWhyNot) {
  // Case and outer spaces do not matter, and "120mg/5ml" matches "120 MG/5 ML". "paracetamol,gsk"
  // gives product 1, as the brand rules out product 5, but without a brand the product's own name
  // wins and gives 5. A brand may stand in the name cell: "Calpol" finds product 5 even with
  // Cosmos beside it. 100.0 counts as a whole number while 2.5 does not. A row with several faults
  // lists them in column order, joined by "; ".
  const RowCase cases[] = {
      {"Amoxil,GSK,100,20,3,200,500,01/05/2027,500 mg", 3, {}},
      {"  amoxil  ,  gsk ,100,20,3,200,500,1/5/2027,", 3, {}},
      {"Zinkid,,5,1,1,10,20,01/01/2030,", 4, {}},
      {"paracetamol,gsk,5,1,1,10,20,01/01/2030,", 1, {}},
      {"Panadol,Cosmos,5,1,1,10.5,20.25,01/01/2030,", 2, {}},
      {"Amoxil,GSK,100.0,20,3,200,500,01/05/2027,", 3, {}},
      {"Calpol,Cosmos,5,1,1,10,20,01/01/2030,120mg/5ml", 5, {}},
      {"Paracetamol,,5,1,1,10,20,01/01/2030,", 5, {}},  // its own name before another's other name
      {"Zinc Sulphate,Dawa,5,1,1,10,20,01/01/2030,", 4, {}},
      {"Panadoll,GSK,5,1,1,10,20,01/01/2030,", {}, "No product named Panadoll — did you mean Panadol?"},
      {"Calpl,,5,1,1,10,20,01/01/2030,", {}, "No product named Calpl — did you mean Calpol?"},
      {"Aspirin,,5,1,1,10,20,01/01/2030,", {}, "No product named Aspirin"},
      {"Panadol,,5,1,1,10,20,01/01/2030,", {}, "Several products are named Panadol: give the brand (GSK, Cosmos)"},
      {"Panadol,Acme,5,1,1,10,20,01/01/2030,", {}, "No Panadol by Acme in the catalogue (brands: GSK, Cosmos)"},
      {"Amoxil,GSK,5,1,1,10,20,01/01/2030,250 MG", {}, "Strength 250 MG not listed for Amoxil (listed: 500 MG)"},
      {"Amoxil,GSK,5,1,1,10,20,31/02/2026,", {}, "Expiry date 31/02/2026 is not a date"},
      {"Amoxil,GSK,5,1,1,10,20,2026-05-01,", {}, "Expiry date 2026-05-01 is not in the form dd/mm/yyyy"},
      {"Amoxil,GSK,5,1,1,10,20,01/01/1969,", {}, "Expiry date 01/01/1969 is not between 1970 and 2199"},
      {"Amoxil,GSK,ten,1,1,10,20,01/01/2030,", {}, "Quantity ten is not a whole number"},
      {"Amoxil,GSK,2.5,1,1,10,20,01/01/2030,", {}, "Quantity 2.5 is not a whole number"},
      {"Amoxil,GSK,-5,1,1,10,20,01/01/2030,", {}, "Quantity -5 is below 0"},
      {"Amoxil,GSK,12000000,1,1,10,20,01/01/2030,", {}, "Quantity 12,000,000 is above the highest allowed, 10,000,000"},
      {"Amoxil,GSK,5,1,1500,10,20,01/01/2030,", {}, "Notification period 1,500 is above the highest allowed, 1,200"},
      {"Amoxil,GSK,5,1,1,12.505,20,01/01/2030,", {}, "Cost price 12.505 has more than two decimals"},
      {"Amoxil,GSK,5,1,1,10,-1,01/01/2030,", {}, "Selling price -1 is below 0"},
      {"Amoxil,GSK,5,1,1,free,20,01/01/2030,", {}, "Cost price free is not an amount"},
      {",GSK,5,1,1,10,20,01/01/2030,", {}, "Product name missing"},
      {"Amoxil,GSK,100", {},
       "Alert quantity missing; Notification period missing; Cost price missing; Selling price missing; "
       "Expiry date missing"},
      {"Panadoll,,x,1,1,10,20,1/1/2030,", {},
       "No product named Panadoll — did you mean Panadol?; Quantity x is not a whole number"},
  };
  for (const auto& c : cases) {
    const BulkRowStatus status = check(c.row);
    EXPECT_EQ(status.problem.toStdString(), c.problem.toStdString()) << c.row.toStdString();
    // `line` is read only for a ready row; for the others the empty product is compared instead.
    EXPECT_EQ(status.ready() ? status.line->id : std::nullopt, c.product) << c.row.toStdString();
  }
}

TEST(BulkStockCheck, AReadyRowBecomesTheLineTheAddRequestSends) {
  const BulkRowStatus status = check("Amoxil,GSK,100,20,3,200,499.5,01/05/2027,500mg");
  ASSERT_TRUE(status.ready()) << status.problem.toStdString();
  // The branch id is passed in here, as the file has no column for it.
  const Json body = addStockBody({*status.line}, 11);
  // The whole text is compared, so key order and number form count too. The date is read day
  // first, so 01/05/2027 becomes 2027-05-01, and "500mg" is sent in the catalogue's spelling, "500
  // MG".
  EXPECT_EQ(body.dump(),
            R"([{"product":{"id":3},"quantity":100,"alert_quantity":20,"branch":{"id":11},"expiry_date":"2027-05-01",)"
            R"("notification_period":3,"selling_price":499.5,"cost_price":200.0,"isTaxable":false,"taxRate":null,)"
            R"("strength":"500 MG"}])");
}

TEST(BulkStockCheck, AFileIsCountedChunkedAndMarked) {
  // Index 0 is the header, 1 Amoxil, 2 the misspelt Panadoll, 3 and 4 Zinc. The last row stops
  // after the expiry date and has eight cells instead of nine.
  const platform::CsvRows rows = platform::readCsv(
      "Product Ingredient,Product Brand,Quantity,Alert Quantity,Notification Period,Cost Price,Selling Price,"
      "Expiry Date,Strength\n"
      "Amoxil,GSK,1,1,1,10,20,01/01/2030,\n"
      "Panadoll,GSK,1,1,1,10,20,01/01/2030,\n"
      "Zinc,Dawa,2,1,1,10,20,01/01/2030,\n"
      "Zinc,Dawa,3,1,1,10,20,01/01/2030\n");
  BulkStockCheck file = checkStockRows(rows, CatalogueLookup(catalogue()));
  EXPECT_TRUE(file.firstRowIsHeader);
  EXPECT_EQ(file.stockRowCount(), 4);
  EXPECT_EQ(file.readyCount, 3);

  const QList<QList<int>> chunks = file.readyChunks(2);
  // Chunks hold row indexes, not positions among the ready rows: 1, 3 and 4 are ready, and in twos
  // they make {1, 3} and {4}.
  EXPECT_EQ(chunks, (QList<QList<int>>{{1, 3}, {4}}));
  EXPECT_EQ(file.linesOf(chunks[1]).front().quantity, 3);
  file.markAdded(chunks[0]);
  file.markNotAdded(chunks[1], QStringLiteral("Not added: out of room"));
  // Both marks take rows out of the ready count: 3 falls to 1 after the first chunk and to 0 after
  // the second.
  EXPECT_EQ(file.readyCount, 0);
  EXPECT_TRUE(file.rows[1].added);

  // The rows that could not go, with the file's header and their problems in a last column.
  const QList<QStringList> problems = problemRowsTable(rows, file);
  // The header, Panadoll and the refused Zinc row; the two added rows are left out.
  ASSERT_EQ(problems.size(), 3);
  EXPECT_EQ(problems[0].front(), "Product Ingredient");
  EXPECT_EQ(problems[0].back(), "Problem");
  EXPECT_EQ(problems[1], (QStringList{"Panadoll", "GSK", "1", "1", "1", "10", "20", "01/01/2030", "",
                                      "No product named Panadoll — did you mean Panadol?"}));
  EXPECT_EQ(problems[2].size(), 10);  // the short row is padded, so problems line up
  EXPECT_EQ(problems[2].back(), "Not added: out of room");
  // The new file stays in the same folder, with "-errors" put before the extension.
  EXPECT_EQ(problemRowsPath("/home/amina/stock.csv"), "/home/amina/stock-errors.csv");
}

TEST(BulkStockCheck, AFileWithoutHeaderGetsTheColumnNames) {
  const platform::CsvRows rows = platform::readCsv("Aspirin,,1,1,1,10,20,01/01/2030,\n");
  const BulkStockCheck file = checkStockRows(rows, CatalogueLookup(catalogue()));
  EXPECT_FALSE(file.firstRowIsHeader);
  // The table still needs a heading when the file had none, so the standard names are used, with
  // "Problem" after them.
  EXPECT_EQ(problemRowsTable(rows, file)[0],
            (QStringList{"Product Ingredient", "Product Brand", "Quantity", "Alert Quantity", "Notification Period",
                         "Cost Price", "Selling Price", "Expiry Date", "Strength", "Problem"}));
}

TEST(CatalogueLookup, SuggestsTheClosestNameWithinTwoSlips) {
  const CatalogueLookup lookup(catalogue());
  // An extra letter, two swapped letters and a wrong letter are all near enough, and case is
  // ignored. "Zink" is one slip from "Zinc" but two from "Zinkid", and the nearer name is
  // expected. Empty text gets no suggestion.
  const std::pair<QString, std::optional<QString>> cases[] = {
      {"Panadoll", "Panadol"}, {"Pandaol", "Panadol"}, {"amoxyl", "Amoxil"},
      {"Zink", "Zinc"}, {"Ibuprofen", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [typed, closest] : cases) EXPECT_EQ(lookup.closestName(typed), closest) << typed.toStdString();
}

}  // namespace

// The long lists narrow from the rows they kept while a query grows; typing, erasing or changing the
// query must still show exactly what a fresh search of the whole list keeps.

#include "app_ui/src/sreens/pos_ui/pos_figures.h"
#include "app_ui/src/sreens/pos_ui/pos_products_model.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"
#include "configuration/src/data_models/stock_filters.h"

#include <gtest/gtest.h>

namespace {

StockList someLines() {
  const std::optional<QString> names[] = {"Paracetamol", "Amoxil", "  Parafin ", "Zinc", "PARACODEINE", "Cetirizine",
                                          "", std::nullopt};
  StockList lines;
  for (int i = 0; i < 8; ++i) {
    StockData line;
    line.id = i;
    if (i != 7) line.product = StockProductData{}, line.product->name = names[i];
    if (i == 3) line.product->brand = "Paradise";
    if (i == 1) line.product->barcodes = {"6001000000018"};
    lines << line;
  }
  return lines;
}

const QString kTyped[] = {"",   "p",  "pa", "PAR", "para", "parac", "par", "a",
                          "ar", " par", "xyz", "xy", "", "ZI", "p",
                          "6",  "600100000001", "6001000000018", "600100000001", "6001000000018"};

template <typename Model>
QList<qint64> shownIds(const Model& model) {
  QList<qint64> ids;
  for (int row = 0; row < model.rowCount(); ++row) ids << *model.line(row).id;
  return ids;
}

TEST(ListSearch, StockListAsTypedKeepsWhatAFreshSearchKeeps) {
  const StockList lines = someLines();
  StockListModel model;
  model.setLines(lines);
  for (const QString& query : kTyped) {
    model.search(query);
    QList<qint64> expected;
    for (const StockData& line : searchStock(lines, query)) expected << *line.id;
    EXPECT_EQ(shownIds(model), expected) << query.toStdString();
  }
  model.search("6001000000018");  // a scanned code finds its product's line
  EXPECT_EQ(shownIds(model), QList<qint64>{1});
}

TEST(ListSearch, PosProductsAsTypedKeepWhatAFreshSearchKeeps) {
  const StockList lines = someLines();
  PosProductsModel model;
  model.setLines(lines);
  EXPECT_EQ(model.rowCount(), 8);
  for (const QString& query : kTyped) {
    model.search(query);
    QList<qint64> expected;
    for (const StockData& line : lines)
      if (posLineMatches(line, query)) expected << *line.id;
    EXPECT_EQ(shownIds(model), expected) << query.toStdString();
  }
  model.setLines(lines);  // a new list shows in full
  EXPECT_EQ(model.rowCount(), 8);
}

}  // namespace

// The stock list with 100,000 lines, as GET "/stock" would answer for a very large branch.
//
//   QT_QPA_PLATFORM=offscreen bench_stock_list
//
// The application's own path runs first: AnswerToPaintedList converts the answer bytes as the stock
// service does (StockData::listFromAnswer, no tree of the whole answer), hands the list to the screen
// and paints it once; ListToPaintedList is the part of that on the UI thread. SearchKeystroke: one keystroke in the stock search (goal under 16 ms);
// SearchFirstKeystroke: the first one after opening it, which also makes the lines' search texts;
// CatalogueSearchKeystroke and PosSearchKeystroke: the same in the add-stock catalogue and the POS grid.
// Convert: the conversion alone. Each run reports the process's peak resident memory so far
// (peak_MB, goal under 300 MB for the application's path). Parse, last: nlohmann's bare parse of the
// same bytes into a tree, the reference for Convert (goal: Convert at most twice Parse). Its tree is
// far larger than anything the application holds, so it runs after the memory of the path is taken.

#include "bench/common/list_answer_bench.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_products.h"
#include "app_ui/src/sreens/stock_ui/search_products_to_add.h"
#include "app_ui/src/sreens/stock_ui/search_stock.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"
#include "app_ui/src/sreens/stock_ui/ui_manage_stock.h"
#include "configuration/src/data_models/stock_filters.h"
#include "configuration/src/data_models/stocks_data.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kLines = 100000;

// The answer's bytes, built once as text (no JSON tree, so the bench's own data stays small): lines
// shaped as the backend writes them, with varied names, prices and expiries.
const std::string& answerBytes() {
  static const std::string bytes = [] {
    std::mt19937 random(7);
    const char* names[] = {"Paracetamol", "Amoxicillin", "Cetirizine", "Metformin", "Ibuprofen", "Omeprazole"};
    const char* brands[] = {"GSK", "Cosmos", "Dawa", "Beta Healthcare", "Pfizer"};
    std::string out = "[";
    char line[1400];
    for (int i = 0; i < kLines; ++i) {
      const bool promotion = i % 7 == 0;
      std::snprintf(
          line, sizeof line,
          R"(%s{"createdBy":"amina@uzima.example","createdDate":%lld,"lastModifiedBy":null,"lastModifiedDate":%lld,"id":%d,)"
          R"("product":{"createdBy":null,"createdDate":1700000000000,"lastModifiedBy":null,"lastModifiedDate":1700000000000,)"
          R"("id":%d,"name":"%s %d","alternative_names":["Panadol","Calpol"],"packSize":"10x10","strength":["250 MG","500 MG"],)"
          R"("brand":"%s"},"quantity":%d,"alert_quantity":10,"branch":{"id":11,"name":"Main","address":"Moi Avenue","main":true},)"
          R"("strength":"500 MG","notification_period":3,"selling_price":%d.%02d,"cost_price":80.5,"promotion":%s,)"
          R"("promotion_amt":%s,"promotion_percentage":null,"desired_quantity":100,"expiry_date":%lld,"isTaxable":true,"taxRate":16.0})",
          i == 0 ? "" : ",", 1714000000000LL + i, 1714000000000LL + i, i + 1, 100000 + i, names[random() % 6], i,
          brands[random() % 5], int(random() % 200), 100 + int(random() % 900), int(random() % 100),
          promotion ? "true" : "false", promotion ? "10.0" : "null", 1746046800000LL + qint64(random() % 1000) * 86400000);
      out += line;
    }
    return out + "]";
  }();
  return bytes;
}

using list_bench::peakMegabytes;

// The answer as the API client hands it over.
const QByteArray& answer() {
  static const QByteArray bytes = list_bench::answerOf(answerBytes());
  return bytes;
}

void AnswerToPaintedList(benchmark::State& state) {
  UIManageStock screen({});
  screen.resize(900, 800);
  screen.show();
  for (auto _ : state) {
    UIManageStockInputs inputs;
    inputs.stocks = StockData::listFromAnswer(answer());
    inputs.onTapStock = [](qint64) {};
    screen.setInputs(std::move(inputs));
    benchmark::DoNotOptimize(screen.grab());
  }
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(AnswerToPaintedList)->Unit(benchmark::kMillisecond);

// The part of it on the UI thread (the stock service converts long answers on a worker): the
// converted list handed to the screen, its alert counts, and one paint.
void ListToPaintedList(benchmark::State& state) {
  const StockList lines = StockData::listFromAnswer(answer());
  UIManageStock screen({});
  screen.resize(900, 800);
  screen.show();
  for (auto _ : state) {
    UIManageStockInputs inputs;
    inputs.stocks = lines;
    inputs.onTapStock = [](qint64) {};
    screen.setInputs(std::move(inputs));
    benchmark::DoNotOptimize(screen.grab());
  }
}
BENCHMARK(ListToPaintedList)->Unit(benchmark::kMillisecond);

void SearchKeystroke(benchmark::State& state) {
  SearchStock search(StockData::listFromAnswer(answer()));
  list_bench::typeKeystrokes(state, search.queryField(), &search);
}
BENCHMARK(SearchKeystroke)->Unit(benchmark::kMillisecond);

// The first keystroke of an opened search also makes the search texts of every line.
void SearchFirstKeystroke(benchmark::State& state) {
  const StockList lines = StockData::listFromAnswer(answer());
  for (auto _ : state) {
    state.PauseTiming();
    auto search = std::make_unique<SearchStock>(lines);
    search->resize(900, 800);
    search->show();
    search->grab();
    state.ResumeTiming();
    search->queryField()->setText(QStringLiteral("p"));
    benchmark::DoNotOptimize(search->grab());
    state.PauseTiming();
    search.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(SearchFirstKeystroke)->Unit(benchmark::kMillisecond);

// The catalogue search of the add-stock flow and the point-of-sale products grid, over the same
// 100,000 products and lines.
void CatalogueSearchKeystroke(benchmark::State& state) {
  ProductList products;
  for (const StockData& line : StockData::listFromAnswer(answer())) {
    ProductData product;
    product.id = line.product->id;
    product.name = line.product->name;
    product.brand = line.product->brand;
    product.strength = line.product->strength;
    products << product;
  }
  SearchProductsToAdd search(std::move(products));
  list_bench::typeKeystrokes(state, search.queryField(), &search);
}
BENCHMARK(CatalogueSearchKeystroke)->Unit(benchmark::kMillisecond);

void PosSearchKeystroke(benchmark::State& state) {
  UIPosProducts grid({});
  grid.setInputs(StockData::listFromAnswer(answer()), {});
  list_bench::typeKeystrokes(state, grid.search()->lineEdit(), &grid);
}
BENCHMARK(PosSearchKeystroke)->Unit(benchmark::kMillisecond);

void Convert(benchmark::State& state) { list_bench::convert(state, answer(), &StockData::listFromAnswer); }
BENCHMARK(Convert)->Unit(benchmark::kMillisecond);

void Parse(benchmark::State& state) { list_bench::parse(state, answerBytes()); }
BENCHMARK(Parse)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return list_bench::run(argc, argv, &answerBytes); }

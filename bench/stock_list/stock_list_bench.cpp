// The stock list with 100,000 lines, as GET "/stock" would answer for a very large branch.
//
//   QT_QPA_PLATFORM=offscreen bench_stock_list
//
// The application's own path runs first: AnswerToPaintedList is what the user waits for, from the
// answer's bytes arriving to the list painted. As in the stock service, the answer is converted on a
// worker of Qt's pool (StockData::listFromAnswer, no tree of the whole answer), the list handed to the
// screen, the replaced list let go on a worker while the screen paints. The bench waits for that
// freeing, untimed, before the next answer (in the application answers are seconds apart).
// ListToPaintedList is the part of that on the UI thread. SearchKeystroke: one keystroke in the stock search (goal under 16 ms);
// SearchFirstKeystroke: the first one after opening it, which also makes the lines' search texts;
// CatalogueSearchKeystroke and PosSearchKeystroke: the same in the add-stock catalogue and the POS grid.
// Convert: the conversion alone. Each run reports the process's peak resident memory so far
// (peak_MB, goal under 300 MB for the application's path). Parse, last: nlohmann's bare parse of the
// same bytes into a tree, the reference for Convert (goal: Convert at most twice Parse). Its tree is
// far larger than anything the application holds, so it runs after the memory of the path is taken.
// The process sets its allocator up as the application has by the time a list arrives
// (keepFreedMemoryForReuse, startUpOnLargePages, then endStartUpOnLargePages).

#include "bench/common/list_answer_bench.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_products.h"
#include "app_ui/src/sreens/stock_ui/search_products_to_add.h"
#include "app_ui/src/sreens/stock_ui/search_stock.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"
#include "app_ui/src/sreens/stock_ui/ui_manage_stock.h"
#include "configuration/src/data_models/stock_filters.h"
#include "configuration/src/data_models/stocks_data.h"
#include "platform/allocator_tuning.h"
#include "platform/drop_off_thread.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <utility>

namespace {

constexpr int kLines = 100000;

// The answer as the API client hands it over, built once as text straight into its buffer (no JSON
// tree and no second copy, so the bench's own data stays as small as the application's): lines shaped
// as the backend writes them, with varied names, prices and expiries.
const QByteArray& answer() {
  static const QByteArray bytes = [] {
    std::mt19937 random(7);
    const char* names[] = {"Paracetamol", "Amoxicillin", "Cetirizine", "Metformin", "Ibuprofen", "Omeprazole"};
    const char* brands[] = {"GSK", "Cosmos", "Dawa", "Beta Healthcare", "Pfizer"};
    QByteArray out = "[";
    out.reserve(qsizetype(kLines) * 800);  // room for every line: the buffer is never moved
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
    out += "]";
    return list_bench::withTransportSlack(std::move(out));
  }();
  return bytes;
}

using list_bench::peakMegabytes;

void AnswerToPaintedList(benchmark::State& state) {
  UIManageStock screen({});
  screen.resize(900, 800);
  screen.show();
  StockList shown;  // what the stock service's state holds
  for (auto _ : state) {
    // As the stock service does with a long answer: converted on a worker of Qt's pool (its own
    // allocator arena), handed to the screen, the replaced list let go on a worker, then painted.
    StockList lines = QtConcurrent::run([] { return StockData::listFromAnswer(answer()); }).result();
    StockList replaced = std::exchange(shown, std::move(lines));
    UIManageStockInputs inputs;
    inputs.stocks = shown;
    inputs.onTapStock = [](qint64) {};
    screen.setInputs(std::move(inputs));
    platform::dropOffThread(std::move(replaced));
    benchmark::DoNotOptimize(screen.grab());
    // The next answer comes seconds later in the application (a refresh after an edit): the replaced
    // list has long been freed by then, so its freeing is not left to overlap the next conversion.
    state.PauseTiming();
    QThreadPool::globalInstance()->waitForDone();
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = peakMegabytes();
}
// CPU: all threads (the conversion runs on a worker), so a busy machine still shows the work done.
BENCHMARK(AnswerToPaintedList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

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

void Parse(benchmark::State& state) { list_bench::parse(state, answer()); }
BENCHMARK(Parse)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  platform::keepFreedMemoryForReuse();  // as the application does at its start
  platform::startUpOnLargePages();
  platform::endStartUpOnLargePages();  // the lists arrive after the first frame
  return list_bench::run(argc, argv, &answer);
}

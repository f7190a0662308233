// A distributor's catalogue of 100,000 products, as GET "/stock/distributor/{id}" would answer it for a
// national wholesaler: quantity and price as texts, VAT per unit or null, loose names and strengths.
//
//   QT_QPA_PLATFORM=offscreen bench_distributor_catalogue
//
// AnswerToPaintedList: the answer's bytes converted as the purchase service does
// (DistributorProduct::listFromAnswer), handed to the products screen and painted once;
// ListToPaintedList is the part of that on the UI thread. SearchKeystroke: one keystroke in the
// catalogue's search page (goal under 16 ms). Convert: the conversion alone (goal: at most twice Parse,
// nlohmann's bare parse of the same bytes, which runs last). peak_MB: the process's peak resident
// memory so far. The allocator is set up as the application does at its start.

#include "bench/common/list_answer_bench.h"
#include "app_ui/src/sreens/buy_ui/search_dist_products.h"
#include "app_ui/src/sreens/buy_ui/ui_distributor_products.h"
#include "configuration/src/data_models/buy_data_model.h"
#include "platform/allocator_tuning.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <utility>

namespace {

constexpr int kProducts = 100000;

// Written straight into the answer's buffer: the bench holds one copy of the bytes, as the application.
const QByteArray& answer() {
  static const QByteArray bytes = [] {
    std::mt19937 random(11);
    const char* names[] = {"Paracetamol", "Amoxicillin", "Cetirizine", "Metformin", "Ibuprofen", "Omeprazole"};
    const char* brands[] = {"GSK", "Cosmos", "Dawa", "Beta Healthcare", "Pfizer"};
    QByteArray out = "[";
    out.reserve(qsizetype(kProducts) * 300);  // room for every line: the buffer is never moved
    char entry[700];
    for (int i = 0; i < kProducts; ++i) {
      const bool taxed = i % 3 == 0;
      const int price = 100 + int(random() % 9000);
      std::snprintf(entry, sizeof entry,
                    R"(%s{"product_id":%d,"name":"%s %d","brand":"%s","quantity":"%d","price":"%d.%02d",)"
                    R"("alternative_names":["Panadol","Calpol"],"packSize":"10x10","strength":["250 MG","500 MG"],)"
                    R"("taxAmount":%s})",
                    i == 0 ? "" : ",", 100000 + i, names[random() % 6], i, brands[random() % 5],
                    i % 50 == 0 ? 0 : 1 + int(random() % 2000), price, int(random() % 100),
                    taxed ? "16.0" : "null");
      out += entry;
    }
    out += "]";
    return list_bench::withTransportSlack(std::move(out));
  }();
  return bytes;
}

using list_bench::peakMegabytes;

UIDistributorProductsInputs inputsFor(QList<DistributorProduct> products) {
  Distributor seller;
  seller.id = 9;
  seller.businessName = QStringLiteral("Dawa Distributors");
  return {.products = std::move(products), .distributor = seller, .onTapProduct = [](qint64) {}, .onBack = [] {}};
}

void AnswerToPaintedList(benchmark::State& state) {
  UIDistributorProducts screen(inputsFor({}));
  screen.resize(900, 800);
  screen.show();
  for (auto _ : state) {
    screen.setInputs(inputsFor(DistributorProduct::listFromAnswer(answer())));
    benchmark::DoNotOptimize(screen.grab());
  }
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(AnswerToPaintedList)->Unit(benchmark::kMillisecond);

// A new catalogue (a refresh's) handed to the screen and painted; two take turns so each is new.
void ListToPaintedList(benchmark::State& state) {
  const QList<DistributorProduct> lists[] = {DistributorProduct::listFromAnswer(answer()),
                                             DistributorProduct::listFromAnswer(answer())};
  UIDistributorProducts screen(inputsFor({}));
  screen.resize(900, 800);
  screen.show();
  int next = 0;
  for (auto _ : state) {
    screen.setInputs(inputsFor(lists[next++ % 2]));
    benchmark::DoNotOptimize(screen.grab());
  }
}
BENCHMARK(ListToPaintedList)->Unit(benchmark::kMillisecond);

void SearchKeystroke(benchmark::State& state) {
  SearchDistProducts search(DistributorProduct::listFromAnswer(answer()));
  list_bench::typeKeystrokes(state, search.queryField(), &search);
}
BENCHMARK(SearchKeystroke)->Unit(benchmark::kMillisecond);

void Convert(benchmark::State& state) { list_bench::convert(state, answer(), &DistributorProduct::listFromAnswer); }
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

// A pharmacy's whole shelf from a spreadsheet: 20,000 rows (one in twenty faulty: a misspelt name, a
// day that does not exist, a quantity in words) against a catalogue of 100,000 products.
//
//   QT_QPA_PLATFORM=offscreen bench_bulk_upload
//
// ReadFile: the file's bytes to rows (libcsv). Check: the catalogue indexed and every row matched and
// checked. ReadAndCheck: both, as the page runs them off the UI thread (goal under 1 s). RowsToTable and
// StatusesToTable: what the UI thread does when the rows arrive and when their statuses change, each
// with one paint (goal: never more than 16 ms at a time). peak_MB: the process's peak resident memory.

#include "app/modules/stock_management/model/bulk_stock_check.h"
#include "app_ui/src/sreens/stock_ui/bulk_upload_ui.h"
#include "bench/common/list_answer_bench.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kProducts = 100000;
constexpr int kRows = 20000;

const char* const kWords[] = {"Para", "Amoxi", "Ceti", "Metfo", "Ibu", "Omepra", "Losa", "Ateno", "Dicl", "Predni"};
const char* const kEndings[] = {"cetamol", "cillin", "rizine", "rmin", "profen", "zole", "rtan", "lol", "ofenac", "solone"};
const char* const kBrands[] = {"GSK", "Cosmos", "Dawa", "Beta Healthcare", "Pfizer", "Sanofi", "Novartis"};

QString productName(int i) {
  return QString::fromLatin1(kWords[i % 10]) + QString::fromLatin1(kEndings[(i / 10) % 10]) + QLatin1Char(' ') +
         QString::number(i);
}

const ProductList& catalogue() {
  static const ProductList products = [] {
    ProductList list;
    list.reserve(kProducts);
    for (int i = 0; i < kProducts; ++i) {
      ProductData product;
      product.id = i + 1;
      product.name = productName(i);
      product.brand = QString::fromLatin1(kBrands[i % 7]);
      product.alternativeNames = Json::array({(productName(i) + QStringLiteral(" Syrup")).toStdString()});
      product.strength = {QStringLiteral("250 MG"), QStringLiteral("500 MG")};
      list.push_back(std::move(product));
    }
    return list;
  }();
  return products;
}

const QByteArray& file() {
  static const QByteArray bytes = [] {
    std::mt19937 random(7);
    QByteArray out = "Product Ingredient,Product Brand,Quantity,Alert Quantity,Notification Period,Cost Price,"
                     "Selling Price,Expiry Date,Strength\r\n";
    for (int row = 0; row < kRows; ++row) {
      const int product = int(random() % kProducts);
      QString name = productName(product);
      QString quantity = QString::number(1 + random() % 500);
      QString expiry = QStringLiteral("%1/%2/20%3").arg(1 + random() % 28).arg(1 + random() % 12).arg(27 + random() % 4);
      if (row % 20 == 5) name.insert(2, QLatin1Char('x'));
      if (row % 20 == 10) expiry = QStringLiteral("31/02/2028");
      if (row % 20 == 15) quantity = QStringLiteral("ten");
      out += QStringLiteral("%1,%2,%3,10,3,%4.50,%5,%6,%7 MG\r\n")
                 .arg(name, QString::fromLatin1(kBrands[product % 7]), quantity)
                 .arg(100 + random() % 900)
                 .arg(1000 + random() % 900)
                 .arg(expiry)
                 .arg(row % 2 ? 250 : 500)
                 .toUtf8();
    }
    return out;
  }();
  return bytes;
}

void ReadFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::readCsv(file()));
  state.SetBytesProcessed(int64_t(state.iterations()) * file().size());
}
BENCHMARK(ReadFile)->Unit(benchmark::kMillisecond);

void Check(benchmark::State& state) {
  const platform::CsvRows rows = platform::readCsv(file());
  for (auto _ : state) {
    const CatalogueLookup lookup(catalogue());
    const BulkStockCheck check = checkStockRows(rows, lookup);
    benchmark::DoNotOptimize(check.readyCount);
  }
  state.counters["ready"] = double(checkStockRows(rows, CatalogueLookup(catalogue())).readyCount);
  state.counters["peak_MB"] = list_bench::peakMegabytes();
}
BENCHMARK(Check)->Unit(benchmark::kMillisecond);

void ReadAndCheck(benchmark::State& state) {
  for (auto _ : state) {
    const CatalogueLookup lookup(catalogue());
    benchmark::DoNotOptimize(checkStockRows(platform::readCsv(file()), lookup).readyCount);
  }
  state.counters["peak_MB"] = list_bench::peakMegabytes();
}
BENCHMARK(ReadAndCheck)->Unit(benchmark::kMillisecond);

UIBulkUploadInputs inputsFor(const platform::CsvRows& rows, UIBulkRowStatus::Kind kind) {
  UIBulkUploadInputs inputs;
  inputs.rows = rows;
  inputs.fileName = QStringLiteral("stock.csv");
  inputs.statuses.fill({kind, kind == UIBulkRowStatus::Kind::ready ? QStringLiteral("Ready") : QStringLiteral("Added")},
                       rows.size());
  inputs.summary = QStringLiteral("19,000 of 20,000 rows ready");
  return inputs;
}

// A new file's rows handed to the screen and painted; two files take turns so each is new.
void RowsToTable(benchmark::State& state) {
  const platform::CsvRows files[] = {platform::readCsv(file()), platform::readCsv(file())};
  UIBulkUpload screen({});
  screen.resize(1200, 800);
  screen.show();
  int next = 0;
  for (auto _ : state) {
    screen.setInputs(inputsFor(files[next++ % 2], UIBulkRowStatus::Kind::ready));
    benchmark::DoNotOptimize(screen.grab());
  }
}
BENCHMARK(RowsToTable)->Unit(benchmark::kMillisecond);

// The same rows with new statuses (a check or an upload finished) and one paint.
void StatusesToTable(benchmark::State& state) {
  const platform::CsvRows rows = platform::readCsv(file());
  UIBulkUpload screen(inputsFor(rows, UIBulkRowStatus::Kind::ready));
  screen.resize(1200, 800);
  screen.show();
  int next = 0;
  for (auto _ : state) {
    screen.setInputs(inputsFor(rows, next++ % 2 ? UIBulkRowStatus::Kind::ready : UIBulkRowStatus::Kind::added));
    benchmark::DoNotOptimize(screen.grab());
  }
}
BENCHMARK(StatusesToTable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::printf("stock file: %d rows, %.1f MB; catalogue: %d products\n", kRows, double(file().size()) / 1e6, kProducts);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

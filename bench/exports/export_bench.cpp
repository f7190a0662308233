// A branch's 100,000 stock lines written to a CSV file, as "Export CSV" does off the UI thread
// (goal: a few seconds at most on a modest machine; the window never waits for it).
//
//   bench_exports

#include "app/modules/exports/model/stock_export.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

StockList benchStockLines(int count) {
  StockList lines;
  lines.reserve(count);
  for (int i = 0; i < count; ++i) {
    StockData line;
    line.id = i + 1;
    line.product = StockProductData{.id = i + 1, .name = QStringLiteral("Paracetamol %1").arg(i),
                                    .alternativeNames = Json(), .packSize = QStringLiteral("10 x 10"),
                                    .strength = {QStringLiteral("500 MG")}, .brand = QStringLiteral("Cosmos"), .barcodes = {}};
    line.strength = "500 MG";
    line.quantity = i % 500;
    line.alertQuantity = 10;
    line.costPrice = 12.5 + i % 100;
    line.sellingPrice = 20.0 + i % 100;
    line.isTaxable = i % 3 == 0;
    line.taxRate = 16.0;
    line.expiryDate = 1800000000000LL + qint64(i) * 60000;
    lines.push_back(std::move(line));
  }
  return lines;
}

void WriteStockFile(benchmark::State& state) {
  const StockList lines = benchStockLines(int(state.range(0)));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("stock.csv"));
  for (auto _ : state) {
    ExportProgress progress;
    benchmark::DoNotOptimize(writeExport(stockExportJob(lines), path, progress));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(WriteStockFile)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

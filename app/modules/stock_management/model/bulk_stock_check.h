#pragma once
// The rows of a stock file checked before anything is sent: each row is matched to a catalogue product
// (by name, then brand, then strength) and its figures are checked as the backend would, so a row that
// would be refused says why here and the others can go.
//
// Columns, in order: product name, brand, quantity, alert quantity, notification period (months), cost
// price, selling price, expiry date (dd/mm/yyyy), strength.

#include "app/modules/stock_management/model/catalogue_lookup.h"
#include "configuration/src/data_models/stocks_data.h"
#include "platform/csv_file.h"

#include <QList>
#include <QString>

#include <optional>

struct BulkRowStatus {
  std::optional<StockData> line;  // the stock line to add (its id is the catalogue product's) when ready
  QString problem;                // why the row cannot go, when not ready
  bool added = false;             // the backend took its line

  bool ready() const { return line.has_value(); }
};

struct BulkStockCheck {
  bool firstRowIsHeader = false;
  QList<BulkRowStatus> rows;  // one per file row, in file order; the header's is empty
  int readyCount = 0;

  int stockRowCount() const { return int(rows.size()) - (firstRowIsHeader ? 1 : 0); }
  // The ready rows (indexes into rows) in file order, cut into requests of at most `size` lines.
  QList<QList<int>> readyChunks(int size) const;
  // The lines of these rows, in order.
  StockList linesOf(const QList<int>& rowIndexes) const;
  // The backend took these rows' lines: they are no longer ready.
  void markAdded(const QList<int>& rowIndexes);
  // These rows cannot go after all, for `problem`.
  void markNotAdded(const QList<int>& rowIndexes, const QString& problem);
};

// "12,000,000": counts as the checks and the upload report them.
QString groupedCount(qint64 value);

// The first row is a header when none of its cells is a number.
bool isHeaderRow(const platform::CsvRow& row);

// One stock row against the catalogue.
BulkRowStatus checkStockRow(const platform::CsvRow& row, const CatalogueLookup& catalogue);

// Every row of a file.
BulkStockCheck checkStockRows(const platform::CsvRows& rows, const CatalogueLookup& catalogue);

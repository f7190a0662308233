#pragma once
// The rows of a stock file that could not go, as a file of their own: the header (the file's, or the
// column names when it had none), then each such row as it was read with its problem in a last
// "Problem" column, so the file can be corrected and picked again.

#include "app/modules/stock_management/model/bulk_stock_check.h"

#include <QList>
#include <QStringList>

QList<QStringList> problemRowsTable(const platform::CsvRows& rows, const BulkStockCheck& check);

// Where the table is saved: beside the picked file, "stock.csv" giving "stock-errors.csv".
QString problemRowsPath(const QString& pickedPath);

/*
 * Builds the table of refused rows by walking the file's rows and their check results in step by
 * index, and derives the path to save it under. Cells are padded to one common width, so the
 * problem text falls in the same column on each line.
 */
#include "app/modules/stock_management/model/bulk_problem_rows.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QStringList& columnNames() {
  static const QStringList names = {
      QStringLiteral("Product Ingredient"), QStringLiteral("Product Brand"),   QStringLiteral("Quantity"),
      QStringLiteral("Alert Quantity"),     QStringLiteral("Notification Period"), QStringLiteral("Cost Price"),
      QStringLiteral("Selling Price"),      QStringLiteral("Expiry Date"),     QStringLiteral("Strength")};
  return names;
}

QStringList texts(const platform::CsvRow& row, qsizetype width) {
  QStringList cells;
  for (const platform::CsvCell& cell : row) cells.push_back(platform::csvCellText(cell).trimmed());
  while (cells.size() < width) cells.push_back(QString());
  return cells;
}

}  // namespace

QList<QStringList> problemRowsTable(const platform::CsvRows& rows, const BulkStockCheck& check) {
  qsizetype width = columnNames().size();
  // At least the nine known columns, more if a row is longer: a row of 11 cells puts "Problem" in
  // the twelfth column.
  for (const platform::CsvRow& row : rows) width = std::max(width, row.size());
  QList<QStringList> table;
  QStringList header = check.firstRowIsHeader && !rows.isEmpty() ? texts(rows.front(), width) : texts({}, width);
  if (!check.firstRowIsHeader || rows.isEmpty())
    for (qsizetype i = 0; i < columnNames().size(); ++i) header[i] = columnNames()[i];
  table.push_back(header << QStringLiteral("Problem"));
  // The header's status and those of added rows without a problem are skipped by the same test.
  for (qsizetype i = 0; i < rows.size() && i < check.rows.size(); ++i)
    if (!check.rows[i].problem.isEmpty()) table.push_back(texts(rows[i], width) << check.rows[i].problem);
  return table;
}

QString problemRowsPath(const QString& pickedPath) {
  const QFileInfo picked(pickedPath);
  // Only the last suffix is dropped: "may.stock.csv" gives "may.stock-errors.csv".
  return picked.dir().filePath(picked.completeBaseName() + QStringLiteral("-errors.csv"));
}

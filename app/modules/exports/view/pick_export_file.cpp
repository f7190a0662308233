/*
 * Asks where a CSV export should go and builds the proposed file names from dates. The starting
 * folder comes from an INI file of CSV folders: the export entry first, then the stock file entry,
 * then Documents. The folder of an accepted choice is written back, so the next call starts there.
 */
#include "app/modules/exports/view/pick_export_file.h"

#include "app/modules/stock_management/view/pick_csv.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString kExportFolder = QStringLiteral("exportFolder");
}  // namespace

std::optional<QString> pickExportFile(QWidget* parent, const QString& proposedName) {
  QSettings folders(csvFoldersFile(), QSettings::IniFormat);
  QString folder = folders.value(kExportFolder).toString();
  if (folder.isEmpty()) folder = folders.value(kStockFileFolder).toString();
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Export CSV"), QDir(folder).filePath(proposedName),
                                              QStringLiteral("CSV files (*.csv)"));
  // Leaving here on cancel keeps the remembered folder as it was.
  if (path.isEmpty()) return std::nullopt;
  // suffix() is the part after the last dot, so "sales.CSV" stays as typed while "sales.v2"
  // becomes "sales.v2.csv".
  if (QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) != 0) path += QStringLiteral(".csv");
  folders.setValue(kExportFolder, QFileInfo(path).absolutePath());
  return path;
}

QString stockExportName(QDate day) { return QStringLiteral("stock-%1.csv").arg(day.toString(Qt::ISODate)); }

QString salesExportName(QDate from, QDate to) {
  return QStringLiteral("sales-%1-%2.csv").arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate));
}

QString dailySalesExportName(QDate month) {
  return QStringLiteral("daily-sales-%1.csv").arg(month.toString(QStringLiteral("yyyy-MM")));
}

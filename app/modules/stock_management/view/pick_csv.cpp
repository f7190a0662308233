#include "app/modules/stock_management/view/pick_csv.h"

#include "platform/preferences.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

// Kept apart from the session's store: a folder is a convenience, not part of the session.
QString csvFoldersFile() { return QDir(platform::preferencesDirectory()).filePath(QStringLiteral("folders.ini")); }
const QString kStockFileFolder = QStringLiteral("stockFileFolder");

std::optional<QString> pickCsvFile(QWidget* parent) {
  QSettings folders(csvFoldersFile(), QSettings::IniFormat);
  const QString folder = folders.value(kStockFileFolder).toString();
  const QString path =
      QFileDialog::getOpenFileName(parent, QString(), folder, QStringLiteral("CSV files (*.csv)"));
  if (path.isEmpty()) return std::nullopt;
  folders.setValue(kStockFileFolder, QFileInfo(path).absolutePath());
  return path;
}

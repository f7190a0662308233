#include "app/modules/stock_management/view/pick_csv.h"

#include "platform/preferences.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace {
// Kept apart from the session's store: a folder is a convenience, not part of the session.
QString foldersFile() { return QDir(platform::preferencesDirectory()).filePath(QStringLiteral("folders.ini")); }
const QString kStockFileFolder = QStringLiteral("stockFileFolder");
}  // namespace

std::optional<QString> pickCsvFile(QWidget* parent) {
  QSettings folders(foldersFile(), QSettings::IniFormat);
  const QString folder = folders.value(kStockFileFolder).toString();
  const QString path =
      QFileDialog::getOpenFileName(parent, QString(), folder, QStringLiteral("CSV files (*.csv)"));
  if (path.isEmpty()) return std::nullopt;
  folders.setValue(kStockFileFolder, QFileInfo(path).absolutePath());
  return path;
}

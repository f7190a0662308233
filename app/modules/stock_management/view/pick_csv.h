#pragma once
// Asking the user for one stock file. Pages take the asking as an action, so tests can answer it.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The picked file's path; none when the user cancelled.
using PickCsv = std::function<std::optional<QString>(QWidget* parent)>;

// The file that remembers the folders files were last picked in, and the stock file's key in it.
QString csvFoldersFile();
extern const QString kStockFileFolder;

// The platform's file dialog for one ".csv" file, opening in the folder the last file was picked from.
std::optional<QString> pickCsvFile(QWidget* parent);

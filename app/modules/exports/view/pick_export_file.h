#pragma once
// Where an export is saved. Pages take the asking as an action, so tests need no dialog.

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The chosen path; none when the user cancelled.
using PickExportFile = std::function<std::optional<QString>(QWidget* parent, const QString& proposedName)>;

// The platform's save dialog, proposing `proposedName` in the folder the last export went to (the last
// stock file's folder before any export). ".csv" is added to a name typed without it.
std::optional<QString> pickExportFile(QWidget* parent, const QString& proposedName);

// "stock-2026-12-16.csv"
QString stockExportName(QDate day);
// "sales-2026-12-01-2026-12-16.csv"
QString salesExportName(QDate from, QDate to);
// "daily-sales-2026-12.csv"
QString dailySalesExportName(QDate month);

#pragma once
// The placeholders screens show while a value loads or when a list is empty.
#include <QColor>
#include <QString>
#include <optional>

class QWidget;

// The heartwave, 100 x 100, centred; with `material`, on the theme's page background.
QWidget* loadingScreen(bool material = false, QWidget* parent = nullptr);

// The empty_medicine animation over `text` (gap 16), centred; the text in `textColor`,
// by default the brand colour.
QWidget* emptyBox(const QString& text, std::optional<QColor> textColor = std::nullopt, QWidget* parent = nullptr);

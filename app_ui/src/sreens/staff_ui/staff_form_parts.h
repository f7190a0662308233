#pragma once
// Pieces the staff add and edit screens share: labels, the "Select atleast one" line and the scrolling
// column the forms sit in, so both screens work in a small window.
#include <QString>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class UITextFormField;

inline constexpr int kStaffFormWidth = 500;  // widest the form column gets on a wide window

// A text in the given pixel size, bold when asked.
QLabel* staffLabel(const QString& text, int pixelSize, bool bold, QWidget* parent = nullptr);
// The red line shown over a choice nobody made.
QLabel* selectAtLeastOneLine(const QString& objectName, QWidget* parent = nullptr);
// A caption above `field`, both added to `column`.
void addLabelledField(QVBoxLayout* column, const QString& caption, UITextFormField* field);
// A vertically scrolling area whose content is a column at most kStaffFormWidth wide, centred.
// `column` receives the column's layout.
QScrollArea* staffScrollColumn(const QString& objectName, QVBoxLayout** column, QWidget* parent = nullptr);

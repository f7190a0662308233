#pragma once

#include <QMargins>
#include <QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// A page that scrolls vertically and holds one column, centred and at most `mostWidth` wide: the shape
// of the forms and guides that must stay readable on a wide window.
struct CentredScrollColumn {
  QScrollArea* scroll = nullptr;
  QVBoxLayout* column = nullptr;  // no margins, no spacing; its parent widget is the column
};

CentredScrollColumn centredScrollColumn(const QString& objectName, int mostWidth, const QMargins& margins,
                                        QWidget* parent = nullptr);

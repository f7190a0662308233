/*
 * Builds a frameless scroll area around a width-limited column and returns both, leaving the
 * caller to fill the column.
 */
#include "app_ui/src/shared/layout/centred_scroll_column.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

CentredScrollColumn centredScrollColumn(const QString& objectName, int mostWidth, const QMargins& margins,
                                        QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(objectName);
  // Makes the content follow the viewport's width, which the centring relies on.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  auto* centring = new QHBoxLayout(content);
  centring->setContentsMargins(margins);
  auto* columnWidget = new QWidget(content);
  // The layout centres a widget that cannot fill its cell: 600 in a cell 1000 wide starts at 200.
  columnWidget->setMaximumWidth(mostWidth);
  auto* column = new QVBoxLayout(columnWidget);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  centring->addWidget(columnWidget);
  scroll->setWidget(content);
  return {scroll, column};
}

/*
 * Builds the export button hidden and with no click handler, so the caller has to show it and
 * connect it; the parent owns it.
 */
#include "app_ui/src/sreens/dashboard_ui/export_button.h"

#include <QToolButton>

QToolButton* dailySalesExportButton(QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("DashboardExportCsv"));
  button->setText(QStringLiteral("Export CSV"));
  button->setToolTip(QStringLiteral("Save this month's daily sales as a CSV file"));
  button->setCursor(Qt::PointingHandCursor);
  button->hide();  // shown once there are figures to export
  return button;
}

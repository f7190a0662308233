#pragma once
// "Export CSV" of the month's daily sales, on both dashboard layouts.

class QToolButton;
class QWidget;

QToolButton* dailySalesExportButton(QWidget* parent);

#pragma once
// The counter's sales of a date range as a spreadsheet: one row per sold line. The range is of the
// shop's days, as the history groups them (the day of the sale's recorded local time), both ends
// included.

#include "app/modules/exports/model/export_job.h"
#include "configuration/src/orders/sales_list.h"

#include <QDate>

QStringList salesExportHeader();
bool isSaleInRange(const SoldSale& sale, QDate from, QDate to);
// The rows of one sale. The sale's discount is shared among its lines in proportion to their totals,
// to the cent, so the column adds up to the discount given.
QList<QStringList> saleExportRows(const SoldSale& sale);
ExportJob salesExportJob(SalesList sales, QDate from, QDate to);

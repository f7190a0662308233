#pragma once
// The stock list as a spreadsheet: one row per stock line, in the list's order.

#include "app/modules/exports/model/export_job.h"
#include "configuration/src/data_models/stocks_data.h"

QStringList stockExportHeader();
QStringList stockExportRow(const StockData& line);
ExportJob stockExportJob(StockList lines);

#pragma once
// The dashboard's month as a spreadsheet: one row per day of the month's series, in its order.

#include "app/modules/exports/model/export_job.h"
#include "configuration/src/data_models/order_analytics_model.h"

#include <QDate>

QStringList dailySalesExportHeader();
// `month` is any day of the month the series is of; a key that is no day of it is left out.
ExportJob dailySalesExportJob(DailySales sales, QDate month);

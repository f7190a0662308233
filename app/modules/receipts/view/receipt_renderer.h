#pragma once
// Draws a receipt onto a printer or PDF page: a thermal roll as long as the receipt, or A4 sheets
// laid out as an invoice (a long sale goes on over further sheets).

#include "app/modules/receipts/model/receipt.h"
#include "app/modules/receipts/model/receipt_paper.h"

#include <QImage>

class QPagedPaintDevice;

// Sets the device's page for the receipt. Call before painting starts (and before a print dialog,
// which may still change it).
void setUpReceiptPage(QPagedPaintDevice& device, const Receipt& receipt, ReceiptPaper paper, const QImage& logo);

// Paints the receipt on a device set up with setUpReceiptPage. False when the device cannot be
// painted on (a printer that went away, a file that cannot be written).
bool drawReceipt(QPagedPaintDevice& device, const Receipt& receipt, ReceiptPaper paper, const QImage& logo);

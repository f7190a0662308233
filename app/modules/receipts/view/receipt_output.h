#pragma once
// A receipt on paper or in a PDF file, on the UI thread (a receipt is one small page).

#include "app/modules/receipts/model/receipt.h"
#include "app/modules/receipts/model/receipt_paper.h"

#include <QImage>
#include <QString>

class ReceiptDialogs;
class QWidget;

enum class ReceiptOutcome { done, cancelled, failed };

// Writes the receipt as a PDF at `path`; false when the file cannot be written.
bool writeReceiptPdf(const QString& path, const Receipt& receipt, ReceiptPaper paper, const QImage& logo);

// Prints on the printer the user picks, its paper set up for `paper` first.
ReceiptOutcome printReceipt(ReceiptDialogs& dialogs, QWidget* parent, const Receipt& receipt, ReceiptPaper paper,
                            const QImage& logo);

// Asks for a file (suggesting `suggestedPath`) and writes the PDF there; `writtenTo` gets the path.
ReceiptOutcome saveReceiptPdf(ReceiptDialogs& dialogs, QWidget* parent, const QString& suggestedPath,
                              const Receipt& receipt, ReceiptPaper paper, const QImage& logo, QString* writtenTo = nullptr);

// "Receipt 1042.pdf", "Receipt not synced.pdf".
QString receiptFileName(const Receipt& receipt);

/*
 * Joins the user's choice to the drawing: the page is set up, the receipt drawn, and the result
 * reported as done, cancelled or failed. Printing sets up the page before asking, while a PDF asks
 * for its path first.
 */
#include "app/modules/receipts/view/receipt_output.h"

#include "app/modules/receipts/view/receipt_dialogs.h"
#include "app/modules/receipts/view/receipt_renderer.h"

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>

bool writeReceiptPdf(const QString& path, const Receipt& receipt, ReceiptPaper paper, const QImage& logo) {
  // QPdfWriter says nothing when it cannot open its file; try it first.
  {
    // WriteOnly creates the file or empties an existing one. The inner scope closes it again
    // before the writer opens the same path.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) return false;
  }
  QPdfWriter writer(path);
  writer.setCreator(QStringLiteral("Selvarinex Business"));
  writer.setTitle(QStringLiteral("Receipt ") + receipt.saleNumberText());
  // Must come before the page setup, which measures the roll's text at the device's resolution.
  writer.setResolution(600);
  setUpReceiptPage(writer, receipt, paper, logo);
  return drawReceipt(writer, receipt, paper, logo);
}

ReceiptOutcome printReceipt(ReceiptDialogs& dialogs, QWidget* parent, const Receipt& receipt, ReceiptPaper paper,
                            const QImage& logo) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Receipt ") + receipt.saleNumberText());
  // Not repeated after the dialog, so that paper changed there is kept.
  setUpReceiptPage(printer, receipt, paper, logo);
  if (!dialogs.choosePrinter(printer, parent)) return ReceiptOutcome::cancelled;
  return drawReceipt(printer, receipt, paper, logo) ? ReceiptOutcome::done : ReceiptOutcome::failed;
}

ReceiptOutcome saveReceiptPdf(ReceiptDialogs& dialogs, QWidget* parent, const QString& suggestedPath,
                              const Receipt& receipt, ReceiptPaper paper, const QImage& logo, QString* writtenTo) {
  const QString path = dialogs.choosePdfPath(parent, suggestedPath);
  if (path.isEmpty()) return ReceiptOutcome::cancelled;
  // Set before writing, so the caller knows the path even when writing fails.
  if (writtenTo) *writtenTo = path;
  return writeReceiptPdf(path, receipt, paper, logo) ? ReceiptOutcome::done : ReceiptOutcome::failed;
}

QString receiptFileName(const Receipt& receipt) {
  return QStringLiteral("Receipt ") + (receipt.saleNumber ? QString::number(*receipt.saleNumber) : QStringLiteral("not synced")) +
         QStringLiteral(".pdf");
}

/*
 * Asks through modal system dialogs, writing the printer choice into the caller's printer and
 * returning the PDF path as text.
 */
#include "app/modules/receipts/view/receipt_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

bool SystemReceiptDialogs::choosePrinter(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Print receipt"));
  return dialog.exec() == QDialog::Accepted;
}

QString SystemReceiptDialogs::choosePdfPath(QWidget* parent, const QString& suggestedPath) {
  QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Save as PDF"), suggestedPath,
                                              QStringLiteral("PDF (*.pdf)"));
  // "sale" becomes "sale.pdf" and "SALE.PDF" stays; an empty path must stay empty, since it means
  // cancelled.
  if (!path.isEmpty() && !path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
  return path;
}

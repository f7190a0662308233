#pragma once
// Printing and saving receipts from the pages: the session's business and branch at the head, the
// paper of the settings, the logo when this machine already holds it, and a toast saying how it went.

#include "app/modules/receipts/model/receipt.h"
#include "app/modules/receipts/model/receipt_paper.h"

#include <QImage>

class ProviderContainer;
class QWidget;

class ReceiptDesk {
 public:
  explicit ReceiptDesk(ProviderContainer& container) : container_(container) {}

  // The business and branch of the current session (empty texts without one).
  ReceiptShop shop() const;
  // The name the receipt gives the seller: the signed-in user.
  QString servedBy() const;
  ReceiptPaper paper() const;
  // A recorded sale (or one waiting to sync) of this branch, taxed at its stock lines' rates.
  Receipt receiptOf(const SoldSale& sale) const;

  // "Print receipt": the system's print dialog, then the printer.
  void print(const Receipt& receipt, QWidget* context) const;
  // "Save as PDF": a file the user picks.
  void savePdf(const Receipt& receipt, QWidget* context) const;

 private:
  // The logo in memory now; otherwise none, and it is fetched for next time (a receipt never waits).
  QImage logo(const ReceiptShop& shop) const;

  ProviderContainer& container_;
};

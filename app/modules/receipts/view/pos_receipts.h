#pragma once
// Receipts at the counter: the receipt of each sale made here (from the very cart it sold), offered
// after the sale and printed again with Ctrl+P, and the receipt buttons of the history's details.

#include "app/modules/receipts/model/receipt.h"
#include "app/modules/receipts/view/receipt_desk.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_order_detail.h"
#include "configuration/src/orders/sales_list.h"

#include <QObject>

#include <optional>

class ProviderContainer;
class QWidget;

class PosReceipts : public QObject {
  Q_OBJECT
 public:
  // Ctrl+P on `page` prints the last sale.
  PosReceipts(ProviderContainer& container, QWidget* page);

  // The receipt of the sale about to be placed from the current cart; kept until `saleDone`.
  void saleStarting();
  // The sale went through (sent or kept to sync later): its receipt is the last sale's, offered now.
  void saleDone();
  // A fresh history: the last sale takes its number once the backend has recorded it.
  void historyChanged(const SalesList& history);
  // Prints the last sale of this session, or says there is none.
  void printLastSale();

  SaleReceiptActions detailActions() const;
  const std::optional<Receipt>& lastSale() const { return last_; }

 private:
  ProviderContainer& container_;
  QWidget* page_;
  ReceiptDesk desk_;
  std::optional<Receipt> starting_;
  std::optional<Receipt> last_;
  qint64 newestKnown_ = 0;  // the newest sale number in the history when the last sale was placed
  qint64 newestAtStart_ = 0;
};

#pragma once
// The review of the pending lines before they are sent. Closes with the pending list ("Confirm"),
// with an empty list once the last line is removed, or with nothing (back).

#include "app_ui/src/sreens/stock_ui/pending_stock.h"

#include <QWidget>

class QVBoxLayout;

class CornfirmAddingStock : public QWidget {
  Q_OBJECT
 public:
  // Works on the very list the product list shows, so edits here are seen there.
  CornfirmAddingStock(PendingStock pendingLines, ProductList products, QWidget* parent = nullptr);

  // The texts of each card, card by card.
  QList<QStringList> cardTexts() const;
  void onTapEdit(const ProductData& product);
  void onDelete(const ProductData& product);
  void confirm();

 private:
  void rebuild();
  void closeIfEmpty();

  PendingStock pending_;
  ProductList products_;
  QWidget* cards_;
  QVBoxLayout* cardsLayout_;
  QList<QStringList> texts_;
};

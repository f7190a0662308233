#pragma once
// A dialog's list of stock lines under a title ("Low stock", "Expired items"); a tapped line closes
// the dialog as its value.

#include "configuration/src/data_models/stocks_data.h"

#include <QWidget>

class QListView;

class StocksPop : public QWidget {
  Q_OBJECT
 public:
  StocksPop(const QString& title, StockList stocks, QWidget* parent = nullptr);
  QListView* list() const { return list_; }

 private:
  QListView* list_;
};

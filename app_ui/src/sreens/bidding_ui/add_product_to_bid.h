#pragma once
// "Tap to add": the branch's stock with a search field, from which a product is added to a bid order
// being made. A tapped line closes the dialog as its value (StockData).

#include "configuration/src/data_models/stocks_data.h"

#include <QIdentityProxyModel>
#include <QWidget>

#include <functional>

class QLineEdit;
class QListView;
class StockListModel;

// The stock list's rows with the dialog's subtitle: "Brand : " and the brand (when the line has a
// product with one), then "Available Qty : " and the quantity (when there is one). Searching is the
// stock list model's own.
class AddProductToBidModel : public QIdentityProxyModel {
  Q_OBJECT
 public:
  explicit AddProductToBidModel(StockList stocks, QObject* parent = nullptr);

  void search(const QString& query);
  const StockData& line(int row) const;
  StockListModel* lines() const { return lines_; }

  QVariant data(const QModelIndex& index, int role) const override;

 private:
  StockListModel* lines_;
};

class AddProductToBid : public QWidget {
  Q_OBJECT
 public:
  explicit AddProductToBid(StockList stocks, QWidget* parent = nullptr);

  QLineEdit* searchField() const { return search_; }
  QListView* list() const { return list_; }
  const AddProductToBidModel* model() const { return model_; }

 private:
  QLineEdit* search_;
  QListView* list_;
  AddProductToBidModel* model_;
};

// Opens the dialog over the context's window without waiting; `onPicked` gets the tapped line, and is
// not called when the dialog is dismissed or the context is gone.
void askProductToBid(QWidget* context, StockList stocks, std::function<void(const StockData& line)> onPicked);

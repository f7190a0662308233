#pragma once
// The "Products" tab: a search field over a wrapping grid of product cards. A card's button puts its
// line into the cart (one unit) or takes it out again; its picture opens the stock line. A barcode
// scanned anywhere on the counter, or a whole code entered in the search field, goes to the barcode
// action.

#include "configuration/src/data_models/stocks_data.h"

#include <QWidget>

#include <functional>

class QListView;
class QStackedWidget;
class QToolButton;
class PosProductCard;
class PosBarcodeScanner;
class PosProductsModel;
class UITextFormField;

struct UIPosProductsActions {
  std::function<void(const StockData&)> onAdd;
  std::function<void(const StockData&)> onRemove;
  std::function<void(const StockData&)> onTapStock;
  std::function<void()> onRefresh;
};

class UIPosProducts : public QWidget {
  Q_OBJECT
 public:
  explicit UIPosProducts(UIPosProductsActions actions, QWidget* parent = nullptr);

  // A different stock list object (a refresh) shows every line again under the search text kept in
  // the field; the same list only updates the cart marks.
  void setInputs(const StockList& stocks, const StockList& cart);
  // Gets the code of a scan, or of a valid GTIN entered in the search field; true when it found what
  // to sell (the field's code is then cleared).
  void setOnBarcode(std::function<bool(const QString&)> onBarcode) { onBarcode_ = std::move(onBarcode); }
  // The lines shown (before the search).
  const StockList& stocks() const { return stocks_; }

  QListView* grid() const { return grid_; }
  UITextFormField* search() const { return search_; }
  PosProductsModel* model() const { return model_; }
  PosBarcodeScanner* scanner() const { return scanner_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applySearch(const QString& text);
  void pressed(const StockData& line);
  void searchSubmitted(const QString& text);
  void fitCards();

  UIPosProductsActions actions_;
  StockList stocks_;
  StockList cart_;
  QStackedWidget* pages_;
  UITextFormField* search_;
  QListView* grid_;
  PosProductsModel* model_;
  PosProductCard* card_;
  PosBarcodeScanner* scanner_;
  std::function<bool(const QString&)> onBarcode_;
};

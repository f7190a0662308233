/*
 * Runs the search page over stock lines, closing it with the tapped one. The model is made in
 * search mode, which changes its tile texts.
 */
#include "app_ui/src/sreens/stock_ui/search_stock.h"

#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"

SearchStock::SearchStock(StockList stocks, QWidget* parent)
    : SearchStock(std::move(stocks), new StockListModel(StockListModel::Subtitle::search), parent) {}

namespace {
StockListModel* holding(StockListModel* model, StockList stocks) {
  model->setLines(std::move(stocks));
  return model;
}
}  // namespace

// holding() fills the model before the base constructor shows it. The filter lambda uses the
// parameter because model_ is still unset when the base first calls it.
SearchStock::SearchStock(StockList stocks, StockListModel* model, QWidget* parent)
    : SearchFrame(
          holding(model, std::move(stocks)),
          [model](const QString& query) { model->search(query); },
          [this](int row) { closeAdialog(this, model_->line(row)); }, parent),
      model_(model) {
  setObjectName(QStringLiteral("SearchStock"));
}

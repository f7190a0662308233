#include "app_ui/src/sreens/stock_ui/search_stock.h"

#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"
#include "configuration/src/data_models/stock_filters.h"

SearchStock::SearchStock(StockList stocks, QWidget* parent)
    : SearchStock(std::move(stocks), new StockListModel(StockListModel::Subtitle::search), parent) {}

SearchStock::SearchStock(StockList stocks, StockListModel* model, QWidget* parent)
    : SearchFrame(
          model, [model, stocks](const QString& query) { model->setLines(searchStock(stocks, query)); },
          [this](int row) { closeAdialog(this, model_->line(row)); }, parent),
      model_(model) {
  setObjectName(QStringLiteral("SearchStock"));
}

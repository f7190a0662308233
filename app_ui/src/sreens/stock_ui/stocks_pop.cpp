/*
 * Shows a title over a list of stock lines and sizes the list to its rows. A tap looks the row up
 * in the model and closes the surrounding dialog with that line.
 */
#include "app_ui/src/sreens/stock_ui/stocks_pop.h"

#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"

#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

StocksPop::StocksPop(const QString& title, StockList stocks, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StocksPop"));
  auto* column = new QVBoxLayout(this);
  auto* heading = new QLabel(title, this);
  heading->setObjectName(QStringLiteral("StocksPopTitle"));
  heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
  column->addWidget(heading);
  auto* model = new StockListModel(StockListModel::Subtitle::list, this);
  model->setLines(std::move(stocks));
  list_ = tileListView(model, true, [this, model](int row) { closeAdialog(this, model->line(row)); }, this);
  list_->setObjectName(QStringLiteral("StocksPopList"));
  // As small as its content, up to a comfortable height.
  const int rows = model->rowCount();
  // An empty model has no row to measure and sizeHintForRow() gives -1, hence the fallback of 70.
  const int rowHeight = list_->sizeHintForRow(0) > 0 ? list_->sizeHintForRow(0) : 70;
  list_->setMinimumWidth(360);
  // With 70-pixel rows, 3 lines give 214 and 10 lines give 424; beyond six the list scrolls.
  list_->setFixedHeight(std::min(rows, 6) * rowHeight + 4);
  column->addWidget(list_);
}

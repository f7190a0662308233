/*
 * Collects stock lines over a product list and hands them on in one go. A tapped tile or a search
 * result goes to onTapStock(), whose form result is written into the pending list.
 * openConfirmation() shares that list with the confirmation page and calls onAdd with the lines
 * that come back. refresh() derives the selected tiles and the add button from the pending list,
 * so it has to run after a change to it.
 */
#include "app_ui/src/sreens/stock_ui/ui_add_stock.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/stock_ui/cornfirm_adding_stock.h"
#include "app_ui/src/sreens/stock_ui/edit_stock_card.h"
#include "app_ui/src/sreens/stock_ui/search_products_to_add.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

UIAddStock::UIAddStock(UIAddStockInputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("UIAddStock"));
  auto* column = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  header->addWidget(backIcon([this] { if (inputs_.goBack) inputs_.goBack(); }, this));
  header->addStretch(1);
  auto* title = new QLabel(QStringLiteral("Add stock"), this);
  title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 20px;"));
  header->addWidget(title);
  header->addStretch(1);
  auto* search = new QPushButton(QStringLiteral("Search"), this);
  search->setObjectName(QStringLiteral("SearchProductsButton"));
  connect(search, &QPushButton::clicked, this, &UIAddStock::openSearch);
  header->addWidget(search);
  header->addSpacing(6);
  column->addLayout(header);

  model_ = new ProductListModel(this);
  model_->setProducts(inputs_.products);
  list_ = tileListView(model_, false, [this](int row) { onTapStock(model_->product(row)); }, this);
  list_->setObjectName(QStringLiteral("ProductList"));
  column->addWidget(list_, 1);

  // Left out of the layout on purpose: the button floats over the list, and refresh() places it.
  add_ = new QPushButton(this);
  add_->setObjectName(QStringLiteral("AddPendingButton"));
  add_->setStyleSheet(QStringLiteral("padding: 10px 20px; border-radius: 20px; font-weight: 600;"));
  connect(add_, &QPushButton::clicked, this, &UIAddStock::openConfirmation);
  refresh();
}

void UIAddStock::setInputs(UIAddStockInputs inputs) {
  inputs_ = std::move(inputs);
  model_->setProducts(inputs_.products);
  refresh();
}

void UIAddStock::refresh() {
  QSet<qint64> ids;
  // Matches tiles by the id that onTapStock() puts into a new line, which is the product's id.
  for (const StockData& line : *pending_)
    if (line.id) ids.insert(*line.id);
  model_->setSelectedIds(std::move(ids));
  add_->setText(QStringLiteral("Add ") + QString::number(pending_->size()));
  add_->setVisible(!pending_->isEmpty());
  add_->adjustSize();
  // Keeps 16 pixels to the right and 20 below: in an 800 x 600 widget a 120 x 40 button lands at
  // 664, 540. The size must be adjusted first, since the text grows with the count.
  add_->move(width() - add_->width() - 16, height() - add_->height() - 20);
  add_->raise();
}

void UIAddStock::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The button has no layout to move it, so a new size has to place it again.
  refresh();
}

void UIAddStock::onTapStock(const ProductData& product) {
  const StockData* existing = pendingLineOf(*pending_, product);
  EditStockCardInputs form;
  if (existing) {
    form.stock = *existing;
    // Copies the product, because the reference may point into the model's list, which setInputs()
    // can replace while the form is open.
    form.onRemove = [this, product] {
      removePendingOf(*pending_, product);
      refresh();
    };
  } else {
    form.stock.id = product.id;
  }
  form.validate = true;
  form.title = addStockTitle(product);
  form.strengths = product.strength;
  ADialog* dialog = openAdialog(this, new EditStockCard(form));
  connect(dialog, &QDialog::finished, this, [this, dialog, product] {
    // The pointer form of any_cast gives null when the dialog closed without a line; the pending
    // list then stays as it is.
    if (const auto* result = std::any_cast<StockData>(&dialog->value())) replacePending(*pending_, product, *result);
    refresh();
  });
}

void UIAddStock::openSearch() {
  ADialog* dialog = openAdialog(this, new SearchProductsToAdd(inputs_.products), ADialog::Layout::fullWindow);
  connect(dialog, &QDialog::finished, this, [guarded = QPointer<UIAddStock>(this), dialog] {
    if (const auto* product = std::any_cast<ProductData>(&dialog->value()); product && guarded)
      guarded->onTapStock(*product);
  });
}

void UIAddStock::openConfirmation() {
  ADialog* dialog = openAdialog(this, new CornfirmAddingStock(pending_, inputs_.products), ADialog::Layout::fullWindow);
  connect(dialog, &QDialog::finished, this, [this, dialog] {
    // Closing without a list keeps the pending lines. An empty list is stored too, but is not
    // sent.
    if (const auto* lines = std::any_cast<StockList>(&dialog->value())) {
      *pending_ = *lines;
      if (!lines->isEmpty() && inputs_.onAdd) inputs_.onAdd(*lines);
    }
    refresh();
  });
}

/*
 * Shows the pending stock lines as cards that can be edited or removed before the list is handed
 * on. Changes are written straight into the list behind pending_, after which closeIfEmpty either
 * closes the dialog or has all cards built anew, so no card is ever updated in place. The list is
 * looked up again by product at each click, which keeps the buttons independent of line positions.
 */
#include "app_ui/src/sreens/stock_ui/cornfirm_adding_stock.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/stock_ui/edit_stock_card.h"
#include "configuration/src/data_models/json_text_form.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

CornfirmAddingStock::CornfirmAddingStock(PendingStock pendingLines, ProductList products, QWidget* parent)
    : QWidget(parent), pending_(std::move(pendingLines)), products_(std::move(products)) {
  setObjectName(QStringLiteral("CornfirmAddingStock"));
  auto* column = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  auto* back = backIcon([this] { closeAdialog(this); }, this);
  header->addWidget(back);
  header->addStretch(1);
  auto* title = new QLabel(QStringLiteral("Add the following"), this);
  title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 20px;"));
  header->addWidget(title);
  header->addStretch(1);
  header->addSpacing(back->sizeHint().width());  // keeps the title centred
  column->addLayout(header);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  cards_ = new QWidget(scroll);
  cardsLayout_ = new QVBoxLayout(cards_);
  scroll->setWidget(cards_);
  column->addWidget(scroll, 1);
  auto* confirmButton = new QPushButton(QStringLiteral("Confirm"), this);
  confirmButton->setObjectName(QStringLiteral("ConfirmAddingStock"));
  connect(confirmButton, &QPushButton::clicked, this, &CornfirmAddingStock::confirm);
  column->addWidget(confirmButton);
  rebuild();
}

void CornfirmAddingStock::rebuild() {
  while (QLayoutItem* item = cardsLayout_->takeAt(0)) {
    // Runs also from a click on a card's own delete button, so the card must outlive that signal:
    // deleteLater waits until control is back in the event loop. The stretch at the end has no
    // widget, hence the test.
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  // Filled in step with the cards: entry i belongs to card i, which is not pending line i once a
  // line has been skipped.
  texts_.clear();
  for (const StockData& line : *pending_) {
    const auto product = std::find_if(products_.cbegin(), products_.cend(), [&](const ProductData& p) { return p.id == line.id; });
    // A line whose product is not in products_ gets no card but stays in the pending list.
    if (product == products_.cend()) continue;
    QStringList rows;
    if (product->name) rows << product->name->trimmed();
    if (product->brand) rows << QStringLiteral("Brand : ") + *product->brand;
    if (line.hasStrength()) rows << QStringLiteral("Strength: ") + line.strengthText();
    if (line.quantity) rows << QStringLiteral("Quantity : ") + QString::number(*line.quantity);
    // A missing taxable flag counts as not taxable, so a stored rate shows only when the flag is
    // set.
    if (line.isTaxable.value_or(false) && line.taxRate) rows << QStringLiteral("Tax rate : ") + decimalText(*line.taxRate);
    texts_ << rows;

    auto* card = new QFrame(cards_);
    card->setObjectName(QStringLiteral("PendingCard"));
    card->setFrameShape(QFrame::StyledPanel);
    auto* cardColumn = new QVBoxLayout(card);
    for (const QString& row : rows) cardColumn->addWidget(new QLabel(row, card));
    auto* buttons = new QHBoxLayout;
    auto* edit = new QPushButton(QStringLiteral("Edit"), card);
    edit->setObjectName(QStringLiteral("EditPending"));
    auto* remove = new QPushButton(card);
    remove->setObjectName(QStringLiteral("DeletePending"));
    remove->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    remove->setStyleSheet(QStringLiteral("color: red;"));
    // The handlers keep their own copy, as the iterator and the loop variable are gone by the time
    // of a click.
    const ProductData chosen = *product;
    connect(edit, &QPushButton::clicked, this, [this, chosen] { onTapEdit(chosen); });
    connect(remove, &QPushButton::clicked, this, [this, chosen] { onDelete(chosen); });
    buttons->addWidget(edit);
    buttons->addStretch(1);
    buttons->addWidget(remove);
    cardColumn->addLayout(buttons);
    cardsLayout_->addWidget(card);
  }
  cardsLayout_->addStretch(1);
}

QList<QStringList> CornfirmAddingStock::cardTexts() const { return texts_; }

void CornfirmAddingStock::closeIfEmpty() {
  // An empty StockList is still a value, which lets the opener tell "all removed" from going back,
  // where the dialog closes without one.
  if (pending_->isEmpty()) closeAdialog(this, StockList());
  else rebuild();
}

void CornfirmAddingStock::onDelete(const ProductData& product) {
  removePendingOf(*pending_, product);
  closeIfEmpty();
}

void CornfirmAddingStock::onTapEdit(const ProductData& product) {
  const StockData* line = pendingLineOf(*pending_, product);
  if (!line) return;
  EditStockCardInputs form;
  // The form works on a copy, so the pending line stays as it is until the form closes with a
  // result.
  form.stock = *line;
  form.validate = true;
  form.title = addStockTitle(product);
  // The form closes itself without a value before it calls this, so the handler below finds no
  // result and the removal happens only here.
  form.onRemove = [this, product] { onDelete(product); };
  ADialog* dialog = openAdialog(this, new EditStockCard(form));
  connect(dialog, &QDialog::finished, this, [this, dialog, product] {
    // The pointer form of any_cast gives null when the dialog holds no StockData, as after going
    // back or removing; the list is then left alone.
    if (const auto* result = std::any_cast<StockData>(&dialog->value())) {
      replacePending(*pending_, product, *result);
      closeIfEmpty();
    }
  });
}

void CornfirmAddingStock::confirm() { closeAdialog(this, *pending_); }

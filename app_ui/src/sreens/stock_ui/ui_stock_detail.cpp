/*
 * Shows one stock line as labelled rows, with buttons to delete it, edit it or change its
 * discount. setInputs() stores the line and rebuilds the rows from nothing, recording their plain
 * text in shown_ at the same time. The edit and discount forms work on copies of the line and
 * close with a StockData, which goes to the matching callback. Nothing is written back into
 * inputs_ here, so a change appears once setInputs() is called with the new line.
 */
#include "app_ui/src/sreens/stock_ui/ui_stock_detail.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/discounted_money.h"
#include "app_ui/src/sreens/stock_ui/edit_stock_card.h"
#include "app_ui/src/sreens/stock_ui/edit_stock_discount.h"
#include "configuration/src/data_models/json_text_form.h"
#include "configuration/src/utils.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// An unset number gives an empty text, which makes its row disappear; a stored 0 still shows as
// "0".
QString stockDetailIntText(const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); }
}  // namespace

UIStockDetail::UIStockDetail(UIStockDetailInputs inputs, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("UIStockDetail"));
  auto* column = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(backIcon([this] { if (inputs_.goBack) inputs_.goBack(); }, this));
  top->addStretch(1);
  delete_ = new QPushButton(QStringLiteral("Delete stock"), this);
  delete_->setObjectName(QStringLiteral("DeleteStock"));
  delete_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  connect(delete_, &QPushButton::clicked, this, [this] { if (inputs_.onDelete) inputs_.onDelete(inputs_.stock); });
  top->addWidget(delete_);
  column->addLayout(top);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  // The scroll area stretches its widget to the full viewport, so the width limit sits on an inner
  // widget and the outer one gives it room.
  body->setMaximumWidth(450);
  auto* bodyColumn = new QVBoxLayout(body);
  rows_ = new QWidget(body);
  rowsLayout_ = new QVBoxLayout(rows_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  bodyColumn->addWidget(rows_);
  bodyColumn->addSpacing(40);
  edit_ = new QPushButton(QStringLiteral("Edit"), body);
  edit_->setObjectName(QStringLiteral("EditStock"));
  connect(edit_, &QPushButton::clicked, this, [this] { openEdit(); });
  bodyColumn->addWidget(edit_);
  bodyColumn->addSpacing(20);
  discount_ = new QPushButton(body);
  discount_->setObjectName(QStringLiteral("DiscountStock"));
  // The lambda drops the bool that clicked() carries, which could otherwise convert into the
  // typedAmount argument and open the form with 0.
  connect(discount_, &QPushButton::clicked, this, [this] { openDiscount(); });
  bodyColumn->addWidget(discount_);
  bodyColumn->addStretch(1);
  auto* centre = new QWidget(scroll);
  auto* centring = new QHBoxLayout(centre);
  centring->addWidget(body);
  scroll->setWidget(centre);
  column->addWidget(scroll, 1);
  // Comes last because it writes to the discount button and fills the rows layout.
  setInputs(std::move(inputs));
}

void UIStockDetail::setInputs(UIStockDetailInputs inputs) {
  inputs_ = std::move(inputs);
  // Goes by the stored amount and not by isOnPromotion(), which decides how the price is shown.
  discount_->setText(inputs_.stock.promotionAmt ? QStringLiteral("Update discount") : QStringLiteral("Add discount"));
  rebuildRows();
}

void UIStockDetail::rebuildRows() {
  // takeAt() hands over the item but leaves its widget alive as a child of rows_, so both are
  // deleted. Deleting a null widget does nothing.
  while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // Cleared together with the labels so that propertyRows() matches what is on screen.
  shown_.clear();
  const StockData& s = inputs_.stock;
  auto* name = new QLabel(s.productName().trimmed(), rows_);
  name->setObjectName(QStringLiteral("StockName"));
  name->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: bold;"));
  name->setWordWrap(true);
  rowsLayout_->addWidget(name);
  // Adds a row only when there is a value, so callers pass an empty text for missing data. The
  // label is rich text, hence the escaping: "A & B" goes in as "A &amp; B", while shown_ keeps it
  // plain. Both texts are filled in by one arg() call, so a "%2" inside the label is not taken for
  // a placeholder.
  const auto prop = [this](const QString& label, const QString& value) {
    if (value.isEmpty()) return;
    auto* row = new QLabel(QStringLiteral("<span style='font-size:16px; font-weight:600'>%1  :  </span>"
                                          "<span style='font-size:14px; color:grey'>%2</span>")
                               .arg(label.toHtmlEscaped(), value.toHtmlEscaped()),
                           rows_);
    row->setWordWrap(true);
    rowsLayout_->addWidget(row);
    shown_ << label + QStringLiteral("  :  ") + value;
  };
  const auto divider = [this] {
    auto* line = new QFrame(rows_);
    line->setFrameShape(QFrame::HLine);
    rowsLayout_->addWidget(line);
  };
  const auto& p = s.product;
  prop(QStringLiteral("Brand"), p && p->brand ? *p->brand : QString());
  prop(QStringLiteral("Pack Size"), p && p->packSize ? *p->packSize : QString());
  prop(QStringLiteral("Alternative Names"), p ? p->alternativeNamesText() : QString());
  if (p && !p->barcodes.isEmpty()) prop(QStringLiteral("Barcodes"), p->barcodes.join(QStringLiteral(", ")));
  prop(QStringLiteral("Strength"), s.hasStrength() ? s.strengthText() : QString());
  divider();
  prop(QStringLiteral("Alert quantity"), stockDetailIntText(s.alertQuantity));
  prop(QStringLiteral("Desired quantity"), stockDetailIntText(s.desiredQuantity));
  prop(QStringLiteral("Expiry notification months"), stockDetailIntText(s.notificationPeriod));
  if (s.expiryDateTime()) prop(QStringLiteral("Expiry date"), orderFormattedDate(s.expiryDateTime()));
  divider();
  prop(QStringLiteral("Available Qnty"), stockDetailIntText(s.quantity));
  prop(QStringLiteral("Discount"), s.promotionAmt ? decimalText(*s.promotionAmt) : QString());
  prop(QStringLiteral("Cost Price"), s.costPrice ? money(*s.costPrice) : QString());
  // An unset isTaxable counts as not taxable, and a rate stored on such a line is not shown.
  if (s.isTaxable.value_or(false) && s.taxRate) prop(QStringLiteral("Tax rate"), decimalText(*s.taxRate));
  // The struck-through price is a widget of its own, which prop() cannot hold, so this row is
  // built by hand and its text is added to shown_ separately.
  if (s.isOnPromotion()) {
    auto* row = new QWidget(rows_);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Selling Price : "), row);
    label->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600;"));
    rowLayout->addWidget(label);
    rowLayout->addWidget(discountedMoney(*s.promotionAmt, *s.sellingPrice, std::nullopt, row));
    rowLayout->addStretch(1);
    rowsLayout_->addWidget(row);
    const auto parts = discountedMoneyParts(*s.promotionAmt, *s.sellingPrice);
    shown_ << QStringLiteral("Selling Price : ") + parts.currency + parts.price + parts.gap + parts.discounted;
  } else {
    prop(QStringLiteral("Selling Price"), s.sellingPrice ? money(*s.sellingPrice) : QString());
  }
}

// Gives the labelled rows in display order; the product name and the dividers are not among them.
QStringList UIStockDetail::propertyRows() const { return shown_; }

void UIStockDetail::openEdit(const std::optional<StockData>& typed) {
  EditStockCardInputs form;
  // Values typed earlier are laid over the current line, so the form can reopen with them;
  // otherwise it starts from the stored line.
  form.stock = typed ? withFormResult(inputs_.stock, *typed) : inputs_.stock;
  // A quantity typed before is a change already: it is sent again even when left as it is.
  form.quantityOnlyWhenChanged = !(typed && typed->quantity);
  // The form gets a barcode handler only when there is one to call. The inner check is repeated
  // because setInputs() may replace the callbacks while the form is open.
  if (inputs_.onAddBarcode)
    form.onAddBarcode = [this](const QString& code) {
      if (inputs_.onAddBarcode) inputs_.onAddBarcode(inputs_.stock, code);
    };
  ADialog* dialog = openAdialog(this, new EditStockCard(form));
  connect(dialog, &QDialog::finished, this, [this, dialog] {
    // Closing the form without a result gives null, and onEdit is not called.
    if (const auto* result = std::any_cast<StockData>(&dialog->value()); result && inputs_.onEdit) inputs_.onEdit(*result);
  });
}

void UIStockDetail::openDiscount(std::optional<double> typedAmount) {
  StockData line = inputs_.stock;
  // Changes the local copy only; the form starts from the typed amount while the line on screen
  // keeps its own.
  if (typedAmount) line.promotionAmt = typedAmount;
  auto* form = new EditStockDiscount(line, {});
  ADialog* dialog = openAdialog(this, form);
  // "Remove" closes the dialog, then clears the discount.
  connect(form->removeButton(), &QPushButton::clicked, this, [this, form, line] {
    // Closes without passing a line, so the finished handler below finds no StockData and does not
    // add a discount as well.
    closeAdialog(form);
    if (inputs_.onRemoveDiscount) inputs_.onRemoveDiscount(line);
  });
  connect(dialog, &QDialog::finished, this, [this, dialog] {
    if (const auto* result = std::any_cast<StockData>(&dialog->value()); result && inputs_.onAddDiscount)
      inputs_.onAddDiscount(*result);
  });
}

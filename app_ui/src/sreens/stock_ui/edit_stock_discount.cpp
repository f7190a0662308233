/*
 * Builds the discount form from a stock line and reads the entered amount back from it. The
 * presence of a stored discount picks the "Add" or "Update" wording and fills the field. Every
 * edit parses the text again to enable or disable the main button, and its click sends the parsed
 * amount through closeAdialog. Removal takes a separate path through the caller's callback.
 */
#include "app_ui/src/sreens/stock_ui/edit_stock_discount.h"

#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "configuration/src/data_models/json_text_form.h"
#include "configuration/src/number_input.h"
#include "configuration/src/utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

EditStockDiscount::EditStockDiscount(StockData stock, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent), stock_(std::move(stock)) {
  setObjectName(QStringLiteral("EditStockDiscount"));
  setMinimumWidth(360);
  setMaximumWidth(500);
  // Goes by whether an amount is stored, not by its size: a stored 0 still gives "Update
  // Discount".
  const bool updating = stock_.promotionAmt.has_value();
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(updating ? QStringLiteral("Update Discount") : QStringLiteral("Add Discount"), this);
  title->setObjectName(QStringLiteral("DiscountTitle"));
  title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 20px;"));
  column->addWidget(title);
  column->addWidget(new QLabel(QStringLiteral("Current selling price"), this));
  auto* price = new QLabel(stock_.sellingPrice ? money(*stock_.sellingPrice) : QString(), this);
  price->setObjectName(QStringLiteral("CurrentSellingPrice"));
  column->addWidget(price);

  UITextFormFieldOptions options;
  options.hintText = QStringLiteral("Discount");
  options.keyboardType = Qt::ImhFormattedNumbersOnly;
  options.inputFilters = {keptAmountText};
  amount_ = new UITextFormField(options, this);
  amount_->setObjectName(QStringLiteral("DiscountField"));
  amount_->setText(stock_.promotionAmt ? decimalText(*stock_.promotionAmt) : QString());
  column->addWidget(new QLabel(QStringLiteral("Discount"), this));
  column->addWidget(amount_);

  auto* buttons = new QHBoxLayout;
  remove_ = new QPushButton(QStringLiteral("Remove"), this);
  remove_->setObjectName(QStringLiteral("RemoveDiscount"));
  // The click runs the callback and nothing else, so closing the dialog is left to the callback.
  connect(remove_, &QPushButton::clicked, this, [onRemove = std::move(onRemove)] {
    if (onRemove) onRemove();
  });
  main_ = new QPushButton(updating ? QStringLiteral("Update") : QStringLiteral("Add"), this);
  main_->setObjectName(QStringLiteral("SaveDiscount"));
  // An empty amount would set a discount of nothing; the button waits for one.
  const auto refresh = [this] {
    bool ok = false;
    amount_->text().toDouble(&ok);
    main_->setEnabled(ok);
  };
  connect(amount_, &UITextFormField::textChanged, this, refresh);
  // The field was filled before textChanged was connected, so the button's first state has to be
  // set by hand.
  refresh();
  connect(main_, &QPushButton::clicked, this, [this] {
    bool ok = false;
    const double amount = amount_->text().toDouble(&ok);
    if (!ok) return;
    // Starts from a fresh StockData instead of a copy of stock_, so the line's other values aren't
    // sent along.
    StockData result;
    result.id = stock_.id;
    result.promotionAmt = amount;
    closeAdialog(this, result);
  });
  buttons->addWidget(remove_, 1);
  buttons->addWidget(main_, 1);
  column->addLayout(buttons);
}

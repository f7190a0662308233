#include "app_ui/src/sreens/pos_ui/pos_checkout_dialogs.h"

#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "configuration/src/data_models/json_text_form.h"
#include "configuration/src/number_input.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* title(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  font.setPixelSize(20);
  label->setFont(font);
  return label;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

}  // namespace

int checkoutDialogWidth(const QWidget* context) {
  const QWidget* window = context ? context->window() : nullptr;
  return std::min(500, window ? window->width() : 500);
}

SelectPaymentType::SelectPaymentType(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SelectPaymentType"));
  auto* column = new QVBoxLayout(this);
  column->addWidget(title(QStringLiteral("Payment Method"), this));
  auto* chips = new QHBoxLayout;
  for (const char* method : {"MPESA", "CASH", "CREDIT"}) {
    const QString label = QString::fromLatin1(method);
    auto* chip = button(label, method, this);
    chip->setObjectName(QStringLiteral("PaymentChip_") + label);
    connect(chip, &QPushButton::clicked, this, [this, label] { closeAdialog(this, label); });
    chips->addWidget(chip);
  }
  chips->addStretch();
  column->addLayout(chips);
}

EditStockCheckout::EditStockCheckout(StockData line, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent), line_(std::move(line)) {
  setObjectName(QStringLiteral("EditStockCheckout"));
  auto* column = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(title(QStringLiteral("Change quantity"), this));
  top->addStretch();
  auto* remove = button(QStringLiteral("Remove"), "EditStockRemove", this);
  remove->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete")));
  top->addWidget(remove);
  column->addLayout(top);

  _quantity = new UITextFormField({.keyboardType = Qt::ImhDigitsOnly,
                                   .inputFilters = {keptSaleQuantityText},
                                   .hintText = QStringLiteral("Quantity")},
                                  this);
  _quantity->setObjectName(QStringLiteral("EditStockQuantity"));
  _quantity->setText(QString::number(line_.quantity.value_or(0)));
  column->addWidget(_quantity);
  auto* update = button(QStringLiteral("Update"), "EditStockUpdate", this);
  column->addWidget(update);

  connect(remove, &QPushButton::clicked, this, [this, onRemove = std::move(onRemove)] {
    if (onRemove) onRemove();
    closeAdialog(this);
  });
  connect(update, &QPushButton::clicked, this, [this] {
    bool ok = false;
    const qint64 typed = _quantity->text().toLongLong(&ok);
    closeAdialog(this, line_.copyWith(ok ? std::optional<qint64>(typed) : line_.quantity));
  });
}

EditDiscountCheckout::EditDiscountCheckout(double discount, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EditDiscountCheckout"));
  auto* column = new QVBoxLayout(this);
  column->addWidget(title(QStringLiteral("Discount Amount"), this));
  _disccount = new UITextFormField({.keyboardType = Qt::ImhFormattedNumbersOnly,
                                    .inputFilters = {keptAmountText},
                                    .hintText = QStringLiteral("Discount")},
                                   this);
  _disccount->setObjectName(QStringLiteral("EditDiscountAmount"));
  _disccount->setText(decimalText(discount));
  column->addWidget(_disccount);
  auto* update = button(QStringLiteral("Update"), "EditDiscountUpdate", this);
  column->addWidget(update);
  connect(update, &QPushButton::clicked, this, [this] {
    bool ok = false;
    const double amount = _disccount->text().trimmed().toDouble(&ok);
    closeAdialog(this, ok && std::isfinite(amount) ? amount : 0.0);
  });
}

/*
 * Builds the checkout's small forms and an offer to print or save a receipt. Each form hands its
 * result to closeAdialog: the chosen method's label, an edited copy of the stock line, or the
 * discount as a number. The receipt offer is no dialog but a child laid over the window: it moves
 * with the window's size and removes itself on a click or when its lifetime ends.
 */
#include "app_ui/src/sreens/pos_ui/pos_checkout_dialogs.h"

#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "configuration/src/data_models/json_text_form.h"
#include "configuration/src/number_input.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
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
  // At most 500 px: a 360 px wide window gives 360, and without a context the width is 500.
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
    // Replaces the bare method name that button() has just set as object name.
    chip->setObjectName(QStringLiteral("PaymentChip_") + label);
    // The label is both the caption and the result, so changing the caption also changes what the
    // dialog's opener receives.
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
  // A line without a quantity starts at 0.
  _quantity->setText(QString::number(line_.quantity.value_or(0)));
  column->addWidget(_quantity);
  auto* update = button(QStringLiteral("Update"), "EditStockUpdate", this);
  column->addWidget(update);

  // Removal is told through the callback, before the form closes; the close itself carries no
  // result, unlike the one after Update.
  connect(remove, &QPushButton::clicked, this, [this, onRemove = std::move(onRemove)] {
    if (onRemove) onRemove();
    closeAdialog(this);
  });
  connect(update, &QPushButton::clicked, this, [this] {
    bool ok = false;
    const qint64 typed = _quantity->text().toLongLong(&ok);
    // Text that is no whole number, such as an emptied field, keeps the old quantity: a line of 5
    // stays 5, while typing 12 makes it 12.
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

SaleReceiptOffer* SaleReceiptOffer::show(QWidget* context, std::function<void()> onPrint,
                                         std::function<void()> onSavePdf, int lifetimeMs) {
  QWidget* window = context ? context->window() : nullptr;
  if (!window) return nullptr;
  // Keeps one offer per window: any earlier one is scheduled for deletion before the new one is
  // made.
  for (SaleReceiptOffer* old : window->findChildren<SaleReceiptOffer*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
  auto* offer = new SaleReceiptOffer(window, std::move(onPrint), std::move(onSavePdf));
  // The offer is the timer's context object, so nothing fires if a click has already deleted it.
  QTimer::singleShot(lifetimeMs, offer, &QObject::deleteLater);
  // Qualified because the static show above hides the inherited one.
  offer->QFrame::show();
  // The offer is in no layout and overlaps its siblings, so it has to be put on top of them.
  offer->raise();
  return offer;
}

SaleReceiptOffer::SaleReceiptOffer(QWidget* window, std::function<void()> onPrint, std::function<void()> onSavePdf)
    : QFrame(window) {
  setObjectName(QStringLiteral("SaleReceiptOffer"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setStyleSheet(QStringLiteral("#SaleReceiptOffer { border: 1px solid rgba(128, 128, 128, 0.5); border-radius: 8px; }"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 8, 8);
  row->addWidget(new QLabel(QStringLiteral("Receipt"), this));
  // Makes the click handler shared by the print and save buttons; an empty action just dismisses
  // the offer.
  const auto act = [this](std::function<void()> action) {
    return [this, action = std::move(action)] {
      // Gone before the action runs: a print dialog must not sit under the offer. The action is
      // copied first, as a nested event loop may delete the offer (and this lambda) meanwhile.
      const std::function<void()> run = action;
      hide();
      deleteLater();
      if (run) run();
    };
  };
  QPushButton* print = button(QStringLiteral("Print receipt"), "SaleReceiptPrint", this);
  QPushButton* save = button(QStringLiteral("Save as PDF"), "SaleReceiptSavePdf", this);
  QPushButton* close = button(QStringLiteral("\u00D7"), "SaleReceiptClose", this);
  close->setFlat(true);
  for (QPushButton* b : {print, save, close}) {
    // Inside a dialog window, an auto-default button could be pressed by an Enter meant for
    // another widget.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    row->addWidget(b);
  }
  connect(print, &QPushButton::clicked, this, act(std::move(onPrint)));
  connect(save, &QPushButton::clicked, this, act(std::move(onSavePdf)));
  connect(close, &QPushButton::clicked, this, &QObject::deleteLater);
  // As no layout places the offer, it watches the window for resizes; the first position is set
  // directly below, without waiting for one.
  window->installEventFilter(this);
  place();
}

bool SaleReceiptOffer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return QFrame::eventFilter(watched, event);
}

void SaleReceiptOffer::place() {
  // Bottom right, above where toasts show, clear of the header and the tabs.
  adjustSize();
  const QWidget* window = parentWidget();
  // In a 1000 by 700 window an offer of 300 by 50 goes to x = 1000 - 300 - 16 = 684 and y = 700 -
  // 50 - 80 = 570. In a window too small for that, the bound of 0 keeps its top left corner
  // visible.
  move(std::max(0, window->width() - width() - 16), std::max(0, window->height() - height() - 80));
}

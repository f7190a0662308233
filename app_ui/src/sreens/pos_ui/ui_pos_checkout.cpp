/*
 * Shows the cart and its sums from what setInputs is given, and reports the user's wishes through
 * the action callbacks. Nothing here changes the cart or the discount: an edit, a removal or a
 * payment goes out through a callback, and the screen shows the result once setInputs is called
 * again. The three dialogs share one path, in which the closing dialog hands over a std::any and a
 * handler acts only if it holds the type it expects.
 */
#include "app_ui/src/sreens/pos_ui/ui_pos_checkout.h"

#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/pos_ui/pos_checkout_dialogs.h"
#include "app_ui/src/sreens/pos_ui/pos_figures.h"
#include "app_ui/theme/color_scheme.h"
#include "configuration/src/data_models/json_text_form.h"
#include "configuration/src/utils.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A widget that runs an action when tapped.
class Tappable : public QWidget {
 public:
  Tappable(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A tap counts on release and only inside the widget, so dragging off before letting go
    // cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// A pixelSize of 0 keeps the label's default size, while the weight is set either way.
QLabel* label(const QString& text, QWidget* parent, int pixelSize = 0, bool bold = false) {
  auto* l = new QLabel(text, parent);
  QFont font = l->font();
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  font.setBold(bold);
  l->setFont(font);
  return l;
}

// Both widgets become children of the row, so hiding the row, as is done for the tax, hides its
// caption and its amount together.
QWidget* summaryRow(QWidget* left, QLabel* right, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 2, 0, 2);
  left->setParent(row);
  right->setParent(row);
  layout->addWidget(left);
  layout->addStretch();
  layout->addWidget(right);
  return row;
}

// Opens `content` in a dialog over the checkout and hands its value to `done` once it closes.
void openDialog(QWidget* context, QWidget* content, std::function<void(const std::any&)> done) {
  content->setMinimumWidth(checkoutDialogWidth(context) - 40);
  ADialog* dialog = openAdialog(context, content);
  // With the context as receiver, the connection goes away if the checkout is destroyed first, so
  // `done` never runs on a dead page. The value is read while the dialog is still emitting its
  // signal, so the dialog is alive at that point.
  QObject::connect(dialog, &QDialog::finished, context, [dialog, done = std::move(done)] { done(dialog->value()); });
}

}  // namespace

UIPosCheckout::UIPosCheckout(UIPosCheckoutActions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("UIPosCheckout"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  pages_ = new QStackedWidget(this);
  outer->addWidget(pages_);

  QWidget* empty = emptyBox(QStringLiteral("No items to checkout"), QColor::fromRgba(AppColors::accent));
  empty->setObjectName(QStringLiteral("PosNoItems"));
  // Page 0 is the empty notice and page 1, added at the end, the cart; setInputs picks them by
  // these numbers.
  pages_->addWidget(empty);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(10, 10, 10, 10);

  auto* clear = new QPushButton(QStringLiteral("Clear cart"), content);
  clear->setObjectName(QStringLiteral("PosClearCart"));
  clear->setIcon(QIcon::fromTheme(QStringLiteral("edit-clear")));
  connect(clear, &QPushButton::clicked, this, [this] { if (actions_.onClear) actions_.onClear(); });
  auto* clearRow = new QHBoxLayout;
  clearRow->addStretch();
  clearRow->addWidget(clear);
  column->addLayout(clearRow);

  auto* linesBox = new QWidget(content);
  linesBox->setObjectName(QStringLiteral("PosCartLines"));
  lines_ = new QVBoxLayout(linesBox);
  lines_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(linesBox);

  subtotal_ = label({}, content, 18);
  subtotal_->setObjectName(QStringLiteral("PosSubtotal"));
  column->addWidget(summaryRow(label(QStringLiteral("Subtotal"), content, 18), subtotal_, content));
  tax_ = label({}, content);
  tax_->setObjectName(QStringLiteral("PosTax"));
  taxRow_ = summaryRow(label(QStringLiteral("Tax"), content), tax_, content);
  column->addWidget(taxRow_);

  // Only the caption side of the row is tappable; the amount on the right is a plain label.
  auto* discountTap = new Tappable([this] { editDiscount(); }, content);
  discountTap->setObjectName(QStringLiteral("PosDiscountRow"));
  auto* discountLabel = new QHBoxLayout(discountTap);
  discountLabel->setContentsMargins(0, 0, 0, 0);
  auto* discountText = label(QStringLiteral("Discount +"), discountTap);
  discountText->setStyleSheet(QStringLiteral("color: #1EC0D9;"));
  discountLabel->addWidget(discountText);
  discount_ = label({}, content);
  discount_->setObjectName(QStringLiteral("PosDiscount"));
  column->addWidget(summaryRow(discountTap, discount_, content));

  total_ = label({}, content, 28, true);
  total_->setObjectName(QStringLiteral("PosTotal"));
  column->addWidget(summaryRow(label(QStringLiteral("Total"), content, 28, true), total_, content));

  auto* pay = new QPushButton(QStringLiteral("CONTINUE TO PAYMENT"), content);
  pay->setObjectName(QStringLiteral("PosContinueToPayment"));
  pay->setMinimumHeight(44);
  pay->setStyleSheet(QStringLiteral("QPushButton { background: #2E7D32; color: white; font-weight: 600;"
                                    " border-radius: 6px; }"));
  connect(pay, &QPushButton::clicked, this, [this] { continueToPayment(); });
  column->addWidget(pay);
  column->addStretch();
  scroll->setWidget(content);
  pages_->addWidget(scroll);
}

// Takes the whole state at once and redraws from it. The discount is also kept so that its dialog
// can start from the current amount.
void UIPosCheckout::setInputs(const StockList& cart, double discount) {
  cart_ = cart;
  discountAmount_ = discount;
  pages_->setCurrentIndex(cart.isEmpty() ? 0 : 1);

  // A cart is a handful of lines: its tiles are rebuilt whole.
  while (QLayoutItem* item = lines_->takeAt(0)) {
    // Deleting a layout item does not delete its widget, so the tile needs its own deletion. It is
    // deferred, so a rebuild that starts inside a tile's mouse handler does not destroy that tile
    // while it is still running.
    if (QWidget* tile = item->widget()) tile->deleteLater();
    delete item;
  }
  for (const StockData& line : cart) lines_->addWidget(lineTile(line));

  const double subtotal = cartSubtotal(cart);
  const double tax = cartTax(cart);
  subtotal_->setText(money(subtotal));
  tax_->setText(money(tax));
  // A cart without tax has no tax row at all, rather than one showing zero.
  taxRow_->setVisible(tax != 0.0);
  discount_->setText(QStringLiteral("Ksh ") + decimalText(discount));
  // The tax is shown for information and is not added here: a subtotal of 1000 with a discount of
  // 50 gives a total of 950, whatever the tax row says.
  total_->setText(money(subtotal - discount));
}

QWidget* UIPosCheckout::lineTile(const StockData& line) {
  // The tile keeps its own copy of the line, so a tap does not depend on the cart list it was
  // built from. It has no parent yet; adding it to the lines layout gives it one.
  auto* tile = new Tappable([this, line] { editLine(line); }, nullptr);
  tile->setObjectName(QStringLiteral("PosCartLine"));
  auto* row = new QHBoxLayout(tile);
  auto* texts = new QVBoxLayout;
  auto* name = label(line.productName().trimmed(), tile, 0, true);
  name->setObjectName(QStringLiteral("PosCartLineName"));
  texts->addWidget(name);
  texts->addWidget(label(line.productBrand(), tile));
  const qint64 quantity = line.quantity.value_or(0);
  const double price = line.sellingPrice.value_or(0.0);
  auto* amounts = new QHBoxLayout;
  auto* each = label(QString::number(quantity) + QStringLiteral(" X ") + money(price) + QLatin1Char(' '), tile);
  each->setObjectName(QStringLiteral("PosCartLineEach"));
  // Price times quantity, so 3 units at 150 make 450. A missing price or quantity counts as 0.
  auto* lineTotal = label(money(price * double(quantity)), tile);
  lineTotal->setObjectName(QStringLiteral("PosCartLineTotal"));
  amounts->addWidget(each);
  amounts->addStretch();
  amounts->addWidget(lineTotal);
  texts->addLayout(amounts);
  row->addLayout(texts, 1);
  auto* edit = label(QStringLiteral("\u270E"), tile);  // the edit mark
  row->addWidget(edit);
  return tile;
}

void UIPosCheckout::editLine(const StockData& line) {
  // Removal has its own callback, apart from the edited line that the dialog returns as its value.
  auto* content = new EditStockCheckout(line, [this, line] { if (actions_.onRemove) actions_.onRemove(line); });
  openDialog(this, content, [this](const std::any& value) {
    // The pointer form of any_cast gives null instead of throwing when the value is empty or of
    // another type, so a dialog closed without a StockData changes nothing.
    if (const auto* edited = std::any_cast<StockData>(&value); edited && actions_.onEdit) actions_.onEdit(*edited);
  });
}

void UIPosCheckout::editDiscount() {
  openDialog(this, new EditDiscountCheckout(discountAmount_), [this](const std::any& value) {
    if (const auto* amount = std::any_cast<double>(&value); amount && actions_.onDiscount) actions_.onDiscount(*amount);
  });
}

// The dialog's value is the chosen method as a QString; without one, neither callback runs.
void UIPosCheckout::continueToPayment() {
  openDialog(this, new SelectPaymentType, [this](const std::any& value) {
    const auto* method = std::any_cast<QString>(&value);
    if (!method) return;  // dismissed: no sale
    // The method is reported before the checkout starts, so the receiver already has it when the
    // sale is placed.
    if (actions_.onPaymentType) actions_.onPaymentType(*method);
    if (actions_.onCheckout) actions_.onCheckout();
  });
}

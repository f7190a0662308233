/*
 * Builds one cart line as a card in the constructor and turns each click into a requested
 * quantity. Minus, plus, the quantity box and the delete button all go through report(), which
 * hands the new number to the owner's callback. The card never changes line_ or its labels itself,
 * so it goes on showing the quantity it was built with. refreshIcons() colours the icons from the
 * palette, at the end of construction and again on each palette change.
 */
#include "app_ui/src/sreens/buy_ui/cart_card.h"

#include "app_ui/src/sreens/buy_ui/add_buy_product_quantity.h"
#include "app_ui/src/sreens/buy_ui/cart_icons.h"
#include "app_ui/theme/style_selectors.h"
#include "configuration/src/data_models/json_text_form.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QRgb kDeleteRed = 0xFFD32F2F;
constexpr QRgb kDeleteCircle = 0xFFFFEBEE;

// A pixelSize of 0 keeps the size of the inherited font.
QLabel* cartCardLabel(const QString& text, const char* name, QWidget* parent, int pixelSize = 0, bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);  // product names are the distributor's text
  QFont font = label->font();
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

QToolButton* cartCardStepper(const char* name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setIconSize(QSize(22, 22));
  button->setFixedSize(40, 40);
  return button;
}

}  // namespace

// The line is moved into line_ first, so the body must read line_; the parameter is left
// moved-from.
CartCard::CartCard(DistributorProduct line, std::function<void(qint64 quantity)> onQuantity, QWidget* parent)
    : QFrame(parent), line_(std::move(line)), onQuantity_(std::move(onQuantity)) {
  setObjectName(QStringLiteral("CartCard"));
  // Style sheet rules that select on a property are matched when the widget is polished, so this
  // is set before the first show; a later change would need a re-polish.
  setProperty(StyleSelectors::surfaceRole, QStringLiteral("card"));
  setAttribute(Qt::WA_StyledBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(6);

  column->addWidget(cartCardLabel(line_.name.trimmed(), "CartCardName", this, 16, true));
  const QString otherNames = line_.alternativeNamesText();
  if (!otherNames.isEmpty()) {
    QLabel* names = cartCardLabel(otherNames, "CartCardOtherNames", this);
    names->setProperty(StyleSelectors::textRole, QStringLiteral("grey"));
    names->setWordWrap(true);
    column->addWidget(names);
  }
  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Plain);
  rule->setStyleSheet(QStringLiteral("color: rgba(128, 128, 128, 0.35);"));
  column->addWidget(rule);

  auto* controls = new QHBoxLayout;
  controls->setSpacing(6);
  minus_ = cartCardStepper("CartCardMinus", this);
  minus_->setToolTip(QStringLiteral("One less"));
  // At 2 the button reports 1; at 1 it is disabled, so a line is not removed by counting down.
  minus_->setEnabled(line_.cartQuantity > 1);
  connect(minus_, &QToolButton::clicked, this, [this] { report(line_.cartQuantity - 1); });

  quantity_ = new QPushButton(QString::number(line_.cartQuantity), this);
  quantity_->setObjectName(QStringLiteral("CartCardQuantity"));
  quantity_->setCursor(Qt::PointingHandCursor);
  quantity_->setMinimumSize(70, 40);
  quantity_->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid rgba(128, 128, 128, 0.6); border-radius: 6px;"
                                          " background: transparent; font-size: 16px; font-weight: 600; padding: 0 12px; }"));
  connect(quantity_, &QPushButton::clicked, this, [this] {
    askBuyQuantity(this, line_.cartQuantity, [this](qint64 quantity) { report(quantity); });
  });

  plus_ = cartCardStepper("CartCardPlus", this);
  plus_->setToolTip(QStringLiteral("One more"));
  connect(plus_, &QToolButton::clicked, this, [this] { report(line_.cartQuantity + 1); });

  delete_ = cartCardStepper("CartCardDelete", this);
  delete_->setToolTip(QStringLiteral("Remove"));
  delete_->setAutoRaise(false);
  // A radius of 20 on the fixed 40 x 40 button makes a full circle.
  delete_->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 20px; }")
                             .arg(QColor::fromRgba(kDeleteCircle).name()));
  connect(delete_, &QToolButton::clicked, this, [this] { report(0); });

  controls->addWidget(minus_);
  controls->addWidget(quantity_);
  controls->addWidget(plus_);
  controls->addStretch();
  controls->addWidget(delete_);
  column->addLayout(controls);

  itemPrice_ = cartCardLabel(QStringLiteral("Item price : KSh ") + decimalText(line_.price), "CartCardItemPrice", this);
  // At a price of 12.5 and a quantity of 3 the text is made from 37.5.
  total_ = cartCardLabel(QStringLiteral("Total : KSh ") + decimalText(line_.price * double(line_.cartQuantity)),
                         "CartCardTotal", this, 18, true);
  column->addWidget(itemPrice_);
  column->addWidget(total_);
  // Runs after minus_ has its enabled state, which picks its icon colour, and after all three
  // buttons exist.
  refreshIcons();
}

// An empty callback makes the controls do nothing. The buttons call this from inside their clicked
// signal, so an owner that replaces the card in the callback should use deleteLater() rather than
// delete.
void CartCard::report(qint64 quantity) const {
  if (onQuantity_) onQuantity_(quantity);
}

void CartCard::changeEvent(QEvent* event) {
  // The steppers take the text colour, so they follow theme switches.
  if (event->type() == QEvent::PaletteChange) refreshIcons();
  QFrame::changeEvent(event);
}

void CartCard::refreshIcons() {
  // The delete button is the last one created, so once it is set minus_ and plus_ are set too.
  if (!delete_) return;  // a palette change while the controls are being built
  const QColor ink = palette().color(QPalette::WindowText);
  minus_->setIcon(CartIcons::minus(minus_->isEnabled() ? ink : palette().color(QPalette::Disabled, QPalette::WindowText)));
  plus_->setIcon(CartIcons::plus(ink));
  delete_->setIcon(CartIcons::remove(QColor::fromRgba(kDeleteRed)));
}

/*
 * Shows the cart as cards between a fixed title bar and a panel of sums, and starts the order.
 * Data comes in through setInputs, which rebuilds the cards and rewrites the seller and the sums.
 * The page does not edit the cart itself: a new quantity goes out through actions_, and the
 * display follows when setInputs is called again. Checking out first asks for the delivery details
 * with askDelivery and passes them on only once they are given.
 */
#include "app_ui/src/sreens/buy_ui/ui_buy_checkout.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/sreens/buy_ui/cart_card.h"
#include "app_ui/src/sreens/buy_ui/cart_icons.h"
#include "app_ui/src/sreens/buy_ui/pick_delivery.h"
#include "app_ui/theme/style_selectors.h"
#include "configuration/src/utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* cartScreenLabel(const QString& text, const char* name, QWidget* parent, int pixelSize = 0, bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  // Seller names are data, so they are shown literally and not interpreted as markup.
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

// "Subtotal : " and its amount, the amount right after the label.
QLabel* cartSumRow(const QString& caption, const char* name, int pixelSize, QWidget* panel, QVBoxLayout* column) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  row->addWidget(cartScreenLabel(caption, "", panel, pixelSize, true));
  // Starts empty; the caller keeps the returned label and setInputs writes the amount into it.
  QLabel* amount = cartScreenLabel(QString(), name, panel, pixelSize);
  row->addWidget(amount);
  row->addStretch();
  column->addLayout(row);
  return amount;
}

}  // namespace

UIBuyCheckout::UIBuyCheckout(UIBuyCheckoutActions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("UIBuyCheckout"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(8, 8, 16, 8);
  // The actions are optional, and calling an empty std::function throws, so each is tested before
  // use.
  auto* back = backIcon([this] { if (actions_.onBack) actions_.onBack(); }, this);
  back->setObjectName(QStringLiteral("MyCartBack"));
  bar->addWidget(back);
  bar->addWidget(cartScreenLabel(QStringLiteral("My Cart"), "MyCartTitle", this, 20, true));
  bar->addStretch();
  outer->addLayout(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("MyCartBody"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 8, 16, 16);
  column->setSpacing(10);

  seller_ = new QWidget(body);
  seller_->setObjectName(QStringLiteral("CartSeller"));
  auto* sellerColumn = new QVBoxLayout(seller_);
  sellerColumn->setContentsMargins(8, 0, 0, 6);
  sellerColumn->setSpacing(2);
  sellerColumn->addWidget(cartScreenLabel(QStringLiteral("Seller"), "CartSellerHeading", seller_, 0, true));
  sellerName_ = cartScreenLabel(QString(), "CartSellerName", seller_, 20, true);
  sellerAddress_ = cartScreenLabel(QString(), "CartSellerAddress", seller_);
  sellerAddress_->setProperty(StyleSelectors::textRole, QStringLiteral("grey"));
  sellerColumn->addWidget(sellerName_);
  sellerColumn->addWidget(sellerAddress_);
  column->addWidget(seller_);

  auto* cardsBox = new QWidget(body);
  cardsBox->setObjectName(QStringLiteral("CartCards"));
  cards_ = new QVBoxLayout(cardsBox);
  cards_->setContentsMargins(0, 0, 0, 0);
  cards_->setSpacing(10);
  column->addWidget(cardsBox);
  // Takes up the spare height, so that a short list of cards stays at the top.
  column->addStretch();
  scroll->setWidget(body);
  // The stretch factor gives all extra height to the scrolling part, which keeps the panel at the
  // bottom of the page.
  outer->addWidget(scroll, 1);

  panel_ = new QFrame(this);
  panel_->setObjectName(QStringLiteral("CartBottomPanel"));
  auto* panelColumn = new QVBoxLayout(panel_);
  panelColumn->setContentsMargins(16, 0, 16, 12);
  panelColumn->setSpacing(4);
  auto* rule = new QFrame(panel_);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Plain);
  rule->setStyleSheet(QStringLiteral("color: rgba(128, 128, 128, 0.35);"));
  panelColumn->addWidget(rule);
  panelColumn->addSpacing(6);
  subtotal_ = cartSumRow(QStringLiteral("Subtotal : "), "CartSubtotal", 15, panel_, panelColumn);
  tax_ = cartSumRow(QStringLiteral("Total Tax : "), "CartTotalTax", 15, panel_, panelColumn);
  total_ = cartSumRow(QStringLiteral("Total : "), "CartTotal", 22, panel_, panelColumn);
  panelColumn->addSpacing(6);
  checkOut_ = new QPushButton(QStringLiteral("Check Out"), panel_);
  checkOut_->setObjectName(QStringLiteral("CheckOut"));
  checkOut_->setCursor(Qt::PointingHandCursor);
  checkOut_->setMinimumHeight(46);
  checkOut_->setIcon(CartIcons::cart(Qt::white, true));
  checkOut_->setIconSize(QSize(20, 20));
  checkOut_->setStyleSheet(QStringLiteral("QPushButton { background: #623E85; color: white; font-weight: 600;"
                                          " font-size: 16px; border-radius: 6px; }"
                                          "QPushButton:disabled { background: rgba(128, 128, 128, 0.5); }"));
  connect(checkOut_, &QPushButton::clicked, this, [this] { checkOut(); });
  panelColumn->addWidget(checkOut_);
  outer->addWidget(panel_);

  // Starts the page as an empty cart, with the seller and the panel hidden. It uses the widgets
  // created above, so it must stay at the end.
  setInputs({});
}

void UIBuyCheckout::setInputs(UIBuyCheckoutInputs inputs) {
  inputs_ = std::move(inputs);
  const bool empty = inputs_.cart.isEmpty();
  seller_->setVisible(!empty);
  panel_->setVisible(!empty);
  checkOut_->setEnabled(!empty);

  const std::optional<Distributor>& seller = inputs_.distributor;
  // Both the seller and the seller's address are optional; a missing one clears its label, so
  // nothing of an earlier seller remains.
  sellerName_->setText(seller ? seller->businessName : QString());
  sellerAddress_->setText(seller ? seller->businessAddress.value_or(QString()) : QString());

  // A cart is a handful of lines: its cards are rebuilt whole. A card may be the one whose button
  // led here, so it goes once its click is over.
  while (QLayoutItem* item = cards_->takeAt(0)) {
    if (QWidget* card = item->widget()) {
      // Once taken from the layout the card is still a child of the box, and deletion waits for
      // the event loop. Without hiding, it could be painted among the new cards until then.
      card->hide();
      card->deleteLater();
    }
    delete item;
  }
  for (const DistributorProduct& line : inputs_.cart) {
    // Copied for the callback, since `line` refers into inputs_.cart and the next setInputs
    // replaces that list.
    const qint64 productId = line.productId;
    cards_->addWidget(new CartCard(line, [this, productId](qint64 quantity) {
      if (actions_.onQuantity) actions_.onQuantity(productId, quantity);
    }));
  }

  subtotal_->setText(money(getTotal()));
  tax_->setText(money(getTotalTax()));
  // getTotal() leaves the tax out: with a subtotal of 1000 and a tax of 50 this row shows 1050.
  // checkOut has to pass the same sum, because the delivery form expects its total with tax
  // included.
  total_->setText(money(getTotal() + getTotalTax()));
}

// onCheckoutStarted fires before the form opens, so it also fires for a checkout that is then
// dismissed; onCheckout follows only after "Place order". The sum is worked out here once, and the
// form keeps that figure while it is open.
void UIBuyCheckout::checkOut() {
  if (inputs_.cart.isEmpty()) return;
  if (actions_.onCheckoutStarted) actions_.onCheckoutStarted();
  // Capturing a bare `this` works because askDelivery drops the callback if its context, this
  // page, has been destroyed.
  askDelivery(this, getTotal() + getTotalTax(), [this](const PurchaseDetails& details) {
    if (actions_.onCheckout) actions_.onCheckout(details);
  });
}

// Reads the layout and not the box's children, because replaced cards remain children until they
// are deleted but have already left the layout. The list follows the order of the cart lines.
QList<CartCard*> UIBuyCheckout::cards() const {
  QList<CartCard*> shown;
  for (int i = 0; i < cards_->count(); ++i)
    if (auto* card = qobject_cast<CartCard*>(cards_->itemAt(i)->widget())) shown << card;
  return shown;
}

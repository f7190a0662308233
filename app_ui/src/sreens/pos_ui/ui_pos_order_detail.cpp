/*
 * Lays out one sale as a scrollable page with fixed receipt buttons below. The page is built once
 * in the constructor and does not follow later changes to the sale; a copy is kept only to be
 * handed to the receipt actions. Those actions arrive separately through setReceiptActions, and
 * until then the buttons stay hidden. The text of each sold line is worked out by soldLineTexts,
 * apart from the widgets.
 */
#include "app_ui/src/sreens/pos_ui/ui_pos_order_detail.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "configuration/src/utils.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A pixelSize of 0 or a weight of -1 leaves that part of the default font alone. The text wraps,
// so long product names do not force the page wider.
QLabel* label(const QString& text, QWidget* parent, int pixelSize = 0, int weight = -1, const char* name = nullptr) {
  auto* l = new QLabel(text, parent);
  QFont font = l->font();
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  if (weight >= 0) font.setWeight(QFont::Weight(weight));
  l->setFont(font);
  l->setWordWrap(true);
  if (name) l->setObjectName(QString::fromLatin1(name));
  return l;
}

QLabel* greyBold(const QString& text, QWidget* parent, const char* name) {
  QLabel* l = label(text, parent, 0, QFont::Bold, name);
  l->setStyleSheet(QStringLiteral("color: grey;"));
  return l;
}

}  // namespace

// Each text falls back to "N/A" on its own, so a missing brand does not hide the name. Both prices
// also need the item to be stocked.
SoldLineTexts soldLineTexts(const SoldLine& line) {
  const QString none = QStringLiteral("N/A");
  const SoldItem& item = *line.item;
  SoldLineTexts texts;
  texts.name = item.name ? item.name->trimmed() : none;
  texts.brand = item.brand.value_or(none);
  const bool stocked = item.stocked;
  // Needs both price and quantity: a price of 50 and a quantity of 3 read as the price of one,
  // then " X 3". The total is the line's own stored figure, not this product.
  texts.itemPrice = stocked && line.itemPrice && line.quantity
                        ? QStringLiteral("Item price : ") + money(*line.itemPrice) + QStringLiteral(" X ") +
                              QString::number(*line.quantity)
                        : none;
  texts.totalPrice = stocked && line.totalPrice ? QStringLiteral("Total price : ") + money(*line.totalPrice) : none;
  return texts;
}

// The sale is copied because the click handlers use it long after the constructor has returned.
UIPosOrderDetail::UIPosOrderDetail(SoldSale sale, std::function<void()> goBack, QWidget* parent)
    : QWidget(parent), sale_(sale) {
  auto* column = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  auto* back = backIcon(std::move(goBack), this);
  back->setObjectName(QStringLiteral("PosDetailBack"));
  auto* balance = new QWidget(this);
  // An empty counterweight as wide as the back button, which keeps the title centred.
  balance->setFixedSize(back->sizeHint());
  header->addWidget(back);
  header->addStretch();
  header->addWidget(label(QStringLiteral("No. ") + (sale.id ? QString::number(*sale.id) : QStringLiteral("null")), this,
                          20, QFont::DemiBold, "PosDetailTitle"));
  header->addStretch();
  header->addWidget(balance);
  column->addLayout(header);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  auto* content = new QVBoxLayout(body);
  content->addWidget(greyBold(QStringLiteral("Date: ") + orderFormattedDate(sale.orderDate), body, "PosDetailDate"));
  if (sale.texts->servedBy)
    content->addWidget(greyBold(QStringLiteral("Crated by: ") + *sale.texts->servedBy, body, "PosDetailCreatedBy"));
  content->addSpacing(16);
  content->addWidget(label(QStringLiteral("Items sold"), body, 20, QFont::Bold));
  for (std::size_t i = 0; i < sale.lines.size(); ++i) {
    // Dividers go between lines only, so three lines get two.
    if (i > 0) {
      auto* divider = new QFrame(body);
      divider->setFrameShape(QFrame::HLine);
      content->addWidget(divider);
    }
    const SoldLineTexts texts = soldLineTexts(sale.lines[i]);
    content->addWidget(label(texts.name, body, 0, QFont::Bold, "PosDetailLineName"));
    content->addWidget(label(texts.brand, body, 0, -1, "PosDetailLineBrand"));
    content->addWidget(label(texts.itemPrice, body, 0, -1, "PosDetailLineItemPrice"));
    content->addWidget(label(texts.totalPrice, body, 0, -1, "PosDetailLineTotal"));
  }
  content->addSpacing(20);
  if (sale.texts->paymentStatus)
    content->addWidget(
        label(QStringLiteral("Payment status : ") + *sale.texts->paymentStatus, body, 18, -1, "PosDetailStatus"));
  // A missing amount leaves the row out, as with the payment status above, instead of showing
  // "N/A".
  if (sale.paymentAmount)
    content->addWidget(label(QStringLiteral("Total paid : ") + money(*sale.paymentAmount), body, 18, -1, "PosDetailPaid"));
  content->addStretch();
  scroll->setWidget(body);
  column->addWidget(scroll, 1);

  auto* receipt = new QHBoxLayout;
  receipt->addStretch();
  print_ = new QPushButton(QStringLiteral("Print receipt"), this);
  print_->setObjectName(QStringLiteral("PosDetailPrintReceipt"));
  savePdf_ = new QPushButton(QStringLiteral("Save as PDF"), this);
  savePdf_->setObjectName(QStringLiteral("PosDetailSavePdf"));
  for (QPushButton* button : {print_, savePdf_}) {
    // Inside a dialog, push buttons are auto-default, and Enter could then trigger a print or a
    // save.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    button->hide();
    receipt->addWidget(button);
  }
  column->addLayout(receipt);
  connect(print_, &QPushButton::clicked, this, [this] {
    // The action is looked up at the click, so one set or replaced later is the one that runs. It
    // also gets this widget along with the sale.
    if (actions_.print) actions_.print(sale_, this);
  });
  connect(savePdf_, &QPushButton::clicked, this, [this] {
    if (actions_.savePdf) actions_.savePdf(sale_, this);
  });
}

// Replaces both actions together: one left empty hides its button, even if it was shown before.
void UIPosOrderDetail::setReceiptActions(SaleReceiptActions actions) {
  actions_ = std::move(actions);
  print_->setVisible(static_cast<bool>(actions_.print));
  savePdf_->setVisible(static_cast<bool>(actions_.savePdf));
}

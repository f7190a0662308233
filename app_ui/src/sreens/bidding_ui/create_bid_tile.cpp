/*
 * Builds the tile for one item of a new bid order and passes the user's edits to the two
 * callbacks. The tile keeps no item of its own: showItem() reads the object into the title and the
 * field, and typed quantities leave through onQuantity for the owner to store. Values set by code
 * are not reported, only changes made in the field afterwards.
 */
#include "app_ui/src/sreens/bidding_ui/create_bid_tile.h"

#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/theme/style_selectors.h"
#include "configuration/src/bidding/pharma_bid_item_data.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString kBidQuantityGreen = QStringLiteral("#43A047");  // readable on the light and the dark card

QString bidTileTitleHtml(const PharmaBidItemData& item) {
  const QString grey = QStringLiteral("<span style=\"color:#8a8a8a; font-size:small\">%1</span>");
  // The result is rich text, so name and brand are escaped before they join the markup. Without a
  // held quantity the second line ends after the dash, rather than claiming 0.
  return item.productName.value_or(QString()).trimmed().toHtmlEscaped() + QStringLiteral(" • ") +
         grey.arg(item.productBrand.value_or(QString()).toHtmlEscaped()) + QStringLiteral("<br>") +
         grey.arg(QStringLiteral("Available Quantity - ") +
                  (item.quantity ? QString::number(*item.quantity) : QString()));
}

}  // namespace

CreateBidTile::CreateBidTile(qint64 productId, const Json& item, std::function<void(qint64 quantity)> onQuantity,
                             std::function<void()> onRemove, QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("BidItemTile_%1").arg(productId));
  setStyleProperty(this, StyleSelectors::surfaceRole, QStringLiteral("card"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(8);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("BidItemTitle"));
  title_->setTextFormat(Qt::RichText);
  title_->setWordWrap(true);
  column->addWidget(title_);

  auto* row = new QHBoxLayout;
  auto* field = new QVBoxLayout;
  field->setSpacing(2);
  quantity_ = new UITextFormField(
      {.keyboardType = Qt::ImhDigitsOnly, .inputFilters = {InputFilters::digitsOnly()}}, this);
  quantity_->setObjectName(QStringLiteral("BidQuantity_%1").arg(productId));
  quantity_->setFixedWidth(160);
  quantity_->lineEdit()->setStyleSheet(QStringLiteral("color: %1;").arg(kBidQuantityGreen));
  field->addWidget(quantity_);
  auto* caption = new QLabel(QStringLiteral("Bid quantity"), this);
  caption->setObjectName(QStringLiteral("BidQuantityCaption"));
  setStyleProperty(caption, StyleSelectors::textRole, QStringLiteral("grey"));
  field->addWidget(caption);
  row->addLayout(field);
  row->addStretch(1);
  remove_ = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Remove"), this);
  remove_->setObjectName(QStringLiteral("RemoveBidItem_%1").arg(productId));
  remove_->setCursor(Qt::PointingHandCursor);
  // In a dialog, an auto-default button can be pressed by Enter, which here would remove the item
  // while a quantity is being typed.
  remove_->setAutoDefault(false);
  setStyleProperty(remove_, StyleSelectors::textButton, true);
  row->addWidget(remove_, 0, Qt::AlignTop);
  column->addLayout(row);

  // The first values go in before the signals are connected, so building a tile reports no
  // quantity.
  showItem(item);
  connect(quantity_, &UITextFormField::textChanged, this, [onQuantity = std::move(onQuantity)](const QString& text) {
    bool ok = false;
    // An empty field does not read as a number and is reported as 0, as is a run of digits too
    // long for 64 bits.
    const qint64 typed = text.toLongLong(&ok);
    if (onQuantity) onQuantity(ok ? typed : 0);
  });
  connect(remove_, &QPushButton::clicked, this, [onRemove = std::move(onRemove)] {
    if (onRemove) onRemove();
  });
}

void CreateBidTile::showItem(const Json& item) {
  const PharmaBidItemData shown = PharmaBidItemData::fromJson(item);
  title_->setText(bidTileTitleHtml(shown));
  // Holds back the field's textChanged until this method returns; otherwise the number set here
  // would come back through onQuantity as if typed.
  const QSignalBlocker quiet(quantity_);
  // An item without a desired quantity shows 0, not an empty field.
  quantity_->setText(QString::number(shown.desiredQuantity.value_or(0)));
}

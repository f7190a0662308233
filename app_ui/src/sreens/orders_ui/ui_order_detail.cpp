/*
 * Draws one order as a scrolling column and turns the actions card's clicks into the owner's
 * callbacks. The heading, lines view and total are built once; setInputs refills them and replaces
 * the party block above and the tail below. Simple actions call back directly, while the others
 * first wait on a dialog in a coroutine and call back only if the screen still exists and the
 * dialog gave an answer. Widths are set again after an order is drawn and on every resize.
 */
#include "app_ui/src/sreens/orders_ui/ui_order_detail.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/show_choice.h"
#include "app_ui/src/sreens/orders_ui/order_actions_card.h"
#include "app_ui/src/sreens/orders_ui/order_decisions.h"
#include "app_ui/src/sreens/orders_ui/order_lines_view.h"
#include "app_ui/src/sreens/orders_ui/partial_order_acceptance.h"
#include "configuration/src/context_utils.h"
#include "configuration/src/data_models/json_text_form.h"
#include "configuration/src/orders/orders_utils.h"
#include "configuration/src/utils.h"
#include "platform/launch.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QString kAcceptAction = QStringLiteral("accept");

QLabel* detailLabel(const QString& text, QWidget* parent, const char* name, bool bold = false) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setWordWrap(true);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (bold) {
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
  }
  return l;
}

QLabel* detailCaption(const QString& text, QWidget* parent, const char* name) {
  QLabel* l = detailLabel(text, parent, name, true);
  QFont font = l->font();
  // Scales the label's own font, so 10 pt becomes 8.5 pt and the bold set by detailLabel stays.
  font.setPointSizeF(font.pointSizeF() * 0.85);
  l->setFont(font);
  l->setStyleSheet(QStringLiteral("color: grey;"));
  return l;
}

// Takes a drawn part out now and deletes it later: it may hold the button whose click led here.
void retireDetailPart(QWidget* part) {
  if (!part) return;
  part->hide();
  // Losing its parent also takes the part out of the column's layout at once, so the positions
  // setInputs inserts at count only the parts still shown.
  part->setParent(nullptr);
  part->deleteLater();
}

// Goes by the width of the whole window, not of the widget passed in.
bool detailIsDesktop(const QWidget* widget) { return SrceenType::type(widget->window()->width()) == SrceenType::desktop; }

}  // namespace

UIOrderDetail::UIOrderDetail(OrderDetailCallbacks callbacks, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks)) {
  setObjectName(QStringLiteral("UIOrderDetail"));
  auto* outer = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  auto* back = backIcon([this] { if (callbacks_.onBack) callbacks_.onBack(); }, this);
  back->setObjectName(QStringLiteral("OrderDetailBack"));
  header->addWidget(back);
  header->addStretch();
  outer->addLayout(header);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("OrderDetailScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  body_ = new QWidget(scroll_);
  column_ = new QVBoxLayout(body_);
  column_->setSpacing(8);
  linesHeading_ = detailLabel(QStringLiteral("Order Items"), body_, "OrderItemsHeading", true);
  lines_ = new OrderLinesView(body_);
  total_ = detailLabel(QString(), body_, "OrderTotal", true);
  column_->addWidget(linesHeading_);
  column_->addWidget(lines_);
  column_->addWidget(total_);
  // The stretch must stay the last item of the column: setInputs inserts the tail just before it.
  column_->addStretch();
  scroll_->setWidget(body_);
  outer->addWidget(scroll_, 1);
  // Starts in the state without an order, which hides the scroll area. It comes last because
  // setInputs uses the widgets made above.
  setInputs(std::nullopt, QString());
}

QWidget* UIOrderDetail::partyBlock(const DataOrderItem& order, QWidget* parent) const {
  const std::optional<OrderedByData>& party = pharmacy_ ? order.orderedTo : order.orderedBy;
  // Payment method and order date are part of this block, so an order without the party shows
  // neither of them.
  if (!party) return nullptr;
  auto* block = new QWidget(parent);
  block->setObjectName(QStringLiteral("OrderParty"));
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 8);
  column->addWidget(detailLabel(pharmacy_ ? QStringLiteral("ORDERED TO") : QStringLiteral("ORDERED FROM"), block, "OrderPartyHeading", true));
  if (party->name) column->addWidget(detailLabel(*party->name, block, "OrderPartyName"));
  if (party->address) column->addWidget(detailLabel(*party->address, block, "OrderPartyAddress"));
  if (order.paymentType)
    column->addWidget(detailCaption(QStringLiteral("Payment method ") + *order.paymentType, block, "OrderPaymentMethod"));
  if (order.orderDate)
    column->addWidget(detailCaption(QStringLiteral("Date ordered ") + orderFormattedDate(order.orderDate), block, "OrderDate"));
  return block;
}

void UIOrderDetail::setInputs(const std::optional<DataOrderItem>& order, const QString& businessType) {
  order_ = order;
  pharmacy_ = businessType == QStringLiteral("PHARMACY");
  // Both parts are rebuilt from nothing for each order, and their pointers are cleared at once
  // because applyWidth, which any resize runs, uses whichever are set.
  retireDetailPart(party_);
  party_ = nullptr;
  retireDetailPart(tail_);
  tail_ = nullptr;
  // The card is a child of the tail and is deleted with it, so only the pointer needs clearing.
  card_ = nullptr;
  scroll_->setVisible(order_.has_value());
  if (!order_) {
    // Empties the lines view as well, so that the previous order's lines do not linger in the
    // hidden screen.
    lines_->setLines({});
    return;
  }

  party_ = partyBlock(*order_, body_);
  if (party_) column_->insertWidget(0, party_, 0, Qt::AlignLeft);

  const bool hasLines = !order_->orderDetails.empty();
  linesHeading_->setVisible(hasLines);
  lines_->setVisible(hasLines);
  total_->setVisible(hasLines);
  // Lines and total are set even when hidden, so nothing of the previous order stays in them.
  lines_->setLines(order_->orderDetails);
  total_->setText(QStringLiteral("Total  : ") + decimalText(getTotalOrdersPrice(order_->orderDetails)));

  tail_ = new QWidget(body_);
  tail_->setObjectName(QStringLiteral("OrderDeliveryAndActions"));
  auto* tail = new QVBoxLayout(tail_);
  tail->setContentsMargins(0, 8, 0, 0);
  if (order_->deliveryDate)
    tail->addWidget(detailLabel(QStringLiteral("Delivery date : ") + *order_->deliveryDate, tail_, "OrderDeliveryDate"));
  // Address and status are JSON values rather than strings: a JSON null adds no label, and
  // anything else is shown in its text form.
  if (!order_->deliveryAddress.is_null())
    tail->addWidget(detailLabel(QStringLiteral("Delivery address : ") + jsonTextForm(order_->deliveryAddress), tail_, "OrderDeliveryAddress"));
  if (!order_->deliveryStatus.is_null())
    tail->addWidget(detailLabel(QStringLiteral("Delivery status : ") + jsonTextForm(order_->deliveryStatus), tail_, "OrderDeliveryStatus"));
  auto* divider = new QFrame(tail_);
  divider->setFrameShape(QFrame::HLine);
  tail->addWidget(divider);
  card_ = orderActionsCard(*order_, pharmacy_, [this](OrderAction action) { onAction(action); }, tail_);
  tail->addWidget(card_);
  // The last index belongs to the stretch. With party, heading, lines, total and stretch the count
  // is 5, so the tail goes in at 4, right after the total; without a party it goes in at 3.
  column_->insertWidget(column_->count() - 1, tail_);
  // The new party block and card have no width limits yet, and no resize need follow a redraw.
  applyWidth();
}

void UIOrderDetail::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyWidth();
}

void UIOrderDetail::applyWidth() {
  const bool desktop = detailIsDesktop(this);
  // From the screen's own width: the scroll area's viewport follows only once the layouts have run.
  const QMargins outer = layout()->contentsMargins();
  const QMargins inner = column_->contentsMargins();
  const QScrollBar* bar = scroll_->verticalScrollBar();
  const int available = width() - outer.left() - outer.right() - inner.left() - inner.right() -
                        (bar->isVisible() ? bar->width() : 0);
  // With margins of 9 px on each side of both layouts, a 1000 px wide screen without a scroll bar
  // leaves 964 px: the block gets 482 on a desktop and 964 otherwise. The lower bound of 1 covers
  // a screen narrower than its margins.
  if (party_) party_->setFixedWidth(desktop ? std::max(available / 2, 1) : std::max(available, 1));
  // QWIDGETSIZE_MAX is Qt's "no limit", which lifts the 300 px cap again when the window shrinks
  // below desktop width.
  if (card_) card_->setMaximumWidth(desktop ? 300 : QWIDGETSIZE_MAX);
}

void UIOrderDetail::onAction(OrderAction action) {
  auto call = [](const std::function<void()>& callback) {
    if (callback) callback();
  };
  switch (action) {
    case OrderAction::decline:
      call(callbacks_.onDecline);
      break;
    case OrderAction::accept:
      call(callbacks_.onAccept);
      break;
    case OrderAction::prepare:
      call(callbacks_.onPrepare);
      break;
    case OrderAction::ship:
      call(callbacks_.onShip);
      break;
    case OrderAction::acceptPartly:
      platform::launch(decideLines(true), "partial acceptance");
      break;
    case OrderAction::takeDelivery:
      platform::launch(decideLines(false), "delivery check");
      break;
    case OrderAction::answerModified:
      // The last argument of confirmThen picks the callback: false answers through
      // onPartialResponse, true through onBackorder.
      platform::launch(confirmThen(QStringLiteral("Accept modified order"),
                                   QStringLiteral("The items to be provoded have changed from your original order"), false),
                       "modified order");
      break;
    case OrderAction::acceptReturned:
      // Checked here as well as in confirmThen, because the message reads the order before
      // confirmThen starts.
      if (order_)
        platform::launch(confirmThen(QStringLiteral("Accept returned items"),
                                     QString::number(returnedLineCount(*order_)) + QStringLiteral(" Item have been returned"),
                                     true),
                         "returned lines");
      break;
  }
}

QCoro::Task<> UIOrderDetail::decideLines(bool partialAcceptance) {
  if (!order_) co_return;
  QPointer<UIOrderDetail> self(this);
  // The lines as they were when the dialog opened: a refresh meanwhile does not change what was decided on.
  const std::vector<OrderDetailData> lines = order_->orderDetails;
  const std::optional<OrderDecisions> decisions =
      co_await showAdialogAsync<OrderDecisions>(this, new PartialOrderAcceptance(lines, partialAcceptance));
  // The screen may be destroyed while the dialog is open, so `self` is tested before any member is
  // read. Without decisions nothing is reported.
  if (!self || !decisions) co_return;
  if (partialAcceptance) {
    if (callbacks_.onPartialAccept) callbacks_.onPartialAccept(partialAcceptanceLines(lines, *decisions));
  } else if (callbacks_.onDeliver) {
    callbacks_.onDeliver(refusedDeliveryLines(*decisions));
  }
}

// The texts are taken by value, so the coroutine owns them while it is suspended on the dialog.
QCoro::Task<> UIOrderDetail::confirmThen(QString title, QString message, bool returnedLines) {
  if (!order_) co_return;
  QPointer<UIOrderDetail> self(this);
  // Read before the wait: setInputs may put another order in order_ while the question is open,
  // and the answer belongs to the one asked about. An order without an id reports 0.
  const qint64 id = order_->id.value_or(0);
  const bool yes = co_await showChoiceAsync(title, this, message);
  // A "no" is not reported to the owner; the only action ever sent from here is "accept".
  if (!self || !yes) co_return;
  const auto& callback = returnedLines ? callbacks_.onBackorder : callbacks_.onPartialResponse;
  if (callback) callback(kAcceptAction, id);
}

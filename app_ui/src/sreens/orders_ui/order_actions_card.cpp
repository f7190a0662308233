/*
 * Turns an order's status into a small widget holding either a banner or the buttons for the next
 * step. One switch over the parsed status, split by the viewing side, picks the content; two
 * helper functions build the styled label and button, and short lambdas tie a button to its
 * OrderAction and append it to the column. A press just reports its action through the callback.
 * The card keeps no link to the order, so a changed status needs a newly built card.
 */
#include "app_ui/src/sreens/orders_ui/order_actions_card.h"

#include "configuration/src/data_models/json_text_form.h"
#include "configuration/src/orders/order_status.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kCardRed = QStringLiteral("#E53935");
const QString kCardGreen = QStringLiteral("#43A047");

enum class CardButtonLook { filled, outline, redOutline, redFilled };

// The tone is stored as a property for lookup from outside and also picks the colours here: "red"
// gives white text on red, "white" gives black text on white.
QLabel* cardBanner(const QString& text, const QString& tone, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QStringLiteral("OrderBanner"));
  label->setProperty("tone", tone);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumHeight(44);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  const QString background = tone == QLatin1String("red") ? kCardRed : tone == QLatin1String("green") ? kCardGreen : QStringLiteral("white");
  const QString foreground = tone == QLatin1String("white") ? QStringLiteral("black") : QStringLiteral("white");
  label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid #DDDDDD; border-radius: 6px; }")
                           .arg(background, foreground));
  return label;
}

// Builds the style sheet from two parts: a fragment chosen by the look, then a shared frame with
// corner radius, weight and padding. The button owns nothing but its callback, which goes away
// with it.
QPushButton* cardButton(const QString& text, const char* name, CardButtonLook look, std::function<void()> onPressed,
                    QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setMinimumHeight(44);
  b->setCursor(Qt::PointingHandCursor);
  const QString brand = QStringLiteral("#623E85");
  QString style;
  switch (look) {
    case CardButtonLook::filled:
      style = QStringLiteral("background: %1; color: white; border: none;").arg(brand);
      break;
    case CardButtonLook::outline:
      // No text colour is set here, unlike in the other looks, so the label keeps the colour it
      // gets from its surroundings.
      style = QStringLiteral("background: transparent; border: 1px solid %1;").arg(brand);
      break;
    case CardButtonLook::redOutline:
      // One arg call fills both %1 markers, so text and border share the red.
      style = QStringLiteral("background: transparent; color: %1; border: 1px solid %1;").arg(kCardRed);
      break;
    case CardButtonLook::redFilled:
      style = QStringLiteral("background: %1; color: white; border: none;").arg(kCardRed);
      break;
  }
  b->setStyleSheet(QStringLiteral("QPushButton { %1 border-radius: 6px; font-weight: bold; padding: 0 12px; }").arg(style));
  // The button is also the context object of the connection, so the callback cannot run after the
  // button is destroyed.
  QObject::connect(b, &QPushButton::clicked, b, std::move(onPressed));
  return b;
}

}  // namespace

// The status is optional: a line without one compares unequal and is not counted. Three lines of
// which two carry kPendingDenied give 2.
int returnedLineCount(const DataOrderItem& order) {
  return int(std::count_if(order.orderDetails.begin(), order.orderDetails.end(),
                           [](const OrderDetailData& line) { return line.status == kPendingDenied; }));
}

QWidget* orderActionsCard(const DataOrderItem& order, bool pharmacy, std::function<void(OrderAction)> onAction,
                          QWidget* parent) {
  auto* card = new QWidget(parent);
  card->setObjectName(QStringLiteral("OrderActionsCard"));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  // Captures by value because the returned callback runs on a later click, when this function's
  // locals are gone. An empty onAction is tolerated: the press then does nothing.
  auto act = [onAction](OrderAction action) {
    return [onAction, action] {
      if (onAction) onAction(action);
    };
  };
  // This lambda and the next capture by reference, which holds because they run before the
  // function returns; neither may be stored in a signal connection.
  auto addBanner = [&](const QString& text, const char* tone) { column->addWidget(cardBanner(text, QString::fromLatin1(tone), card)); };
  auto addButton = [&](const QString& text, const char* name, CardButtonLook look, OrderAction action) {
    column->addWidget(cardButton(text, name, look, act(action), card));
  };

  const OrderStatus status = orderStatusOf(order.orderStatus);
  switch (status) {
    case OrderStatus::pending: {
      addBanner(QStringLiteral("ORDER ") + orderStatusText(status), "red");
      // The pharmacy can merely wait at this stage, so it gets the banner without the answer
      // buttons below.
      if (pharmacy) break;
      auto* row = new QHBoxLayout;
      row->setSpacing(10);
      // Built directly rather than through addButton, which would append to the column; these two
      // share one horizontal row.
      row->addWidget(cardButton(QStringLiteral("DECLINE ORDER"), "DeclineOrder", CardButtonLook::redOutline,
                            act(OrderAction::decline), card));
      row->addWidget(cardButton(QStringLiteral("ACCEPT PARTIALY"), "AcceptPartly", CardButtonLook::outline,
                            act(OrderAction::acceptPartly), card));
      column->addLayout(row);
      addButton(QStringLiteral("ACCEPT ORDER"), "AcceptOrder", CardButtonLook::filled, OrderAction::accept);
      break;
    }
    case OrderStatus::accepted:
      if (pharmacy) addBanner(QStringLiteral("ORDER ACCEPTED"), "green");
      else addButton(QStringLiteral("START PREPARING"), "StartPreparing", CardButtonLook::filled, OrderAction::prepare);
      break;
    case OrderStatus::preparing:
      if (pharmacy) addBanner(QStringLiteral("PREPARING ORDER"), "green");
      else addButton(QStringLiteral("START SHIPPING"), "StartShipping", CardButtonLook::filled, OrderAction::ship);
      break;
    case OrderStatus::shipped:
      if (pharmacy) addButton(QStringLiteral("ACCEPT DELIVERY"), "AcceptDelivery", CardButtonLook::filled, OrderAction::takeDelivery);
      else addBanner(QStringLiteral("ORDER SHIPPED"), "green");
      break;
    case OrderStatus::partiallyAccepted:
      if (pharmacy)
        addButton(QStringLiteral("ACCEPT PARTIAL ORDER"), "AcceptPartialOrder", CardButtonLook::filled, OrderAction::answerModified);
      else addBanner(QStringLiteral("ORDER PATIALLY ACCEPTED"), "white");
      break;
    case OrderStatus::delivered:
      // A null delivery status counts as plainly delivered, whatever its text form. With
      // kBackOrder the pharmacy sees a banner, while the supplier gets a button with the count:
      // two refused lines read "2 Item returned".
      if (jsonTextForm(order.deliveryStatus) != kBackOrder || order.deliveryStatus.is_null())
        addBanner(QStringLiteral("ORDER DELIVERED"), "white");
      else if (pharmacy) addBanner(QStringLiteral("BACK-ORDER"), "white");
      else
        addButton(QString::number(returnedLineCount(order)) + QStringLiteral(" Item returned"), "ReturnedItems",
                  CardButtonLook::redFilled, OrderAction::acceptReturned);
      break;
    case OrderStatus::declined:
      addBanner(QStringLiteral("ORDER DECLINED"), "red");
      break;
    // Adds nothing, so the caller still receives a valid widget, just with an empty column.
    case OrderStatus::all:
      break;
  }
  return card;
}

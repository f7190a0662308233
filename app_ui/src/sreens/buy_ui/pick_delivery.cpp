/*
 * Builds the order confirmation form and hands its answers back as the value of the dialog around
 * it. The controls keep their state in date_, slot_ and the checkbox, and details() gathers these
 * when "Place order" is clicked. askDelivery opens the form and takes the PurchaseDetails out of
 * the dialog once it finishes. The date picker follows the same pattern one level down: a second
 * dialog whose value is a QDate.
 */
#include "app_ui/src/sreens/buy_ui/pick_delivery.h"

#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/buy_ui/cart_icons.h"
#include "app_ui/theme/style_selectors.h"
#include "configuration/src/data_models/json_text_form.h"
#include "configuration/src/utils.h"
#include "platform/clock.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The order counts: the first entry is the preselected slot and the one that gets the cloud icon.
// The texts are also what goes into the order, and the segments' object names are made from them,
// so a changed text needs the matching style sheet selector changed too.
const QStringList kDeliverySlots = {QStringLiteral("MORNING"), QStringLiteral("MID DAY"), QStringLiteral("AFTERNOON")};

// A pixelSize of 0 keeps the inherited size; QFont does not accept a pixel size of zero or less.
QLabel* pickLabel(const QString& text, QWidget* parent, int pixelSize = 0, bool bold = false) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

}  // namespace

QString deliverySlotObjectName(const QString& slot) {
  // replace() edits a string in place, hence the copy of the const argument.
  return QStringLiteral("Slot_") + QString(slot).replace(QLatin1Char(' '), QLatin1Char('_'));
}

QDate PickDelivery::firstDeliveryDate() { return platform::Clock::now().date(); }
// 172800 seconds are 2 x 86400, two days; the 25920000 below are 300 x 86400. The clock is read on
// each call, so the calendar's range is counted from the moment the picker opens, not from when
// the form was made.
QDate PickDelivery::initialPickerDate() { return platform::Clock::now().addSecs(172800).date(); }
QDate PickDelivery::lastDeliveryDate() { return platform::Clock::now().addSecs(25920000).date(); }

QString PickDelivery::orderDateText(QDate date) {
  return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

PickDelivery::PickDelivery(double total, QWidget* parent)
    : QWidget(parent), total_(total), date_(firstDeliveryDate()), slot_(kDeliverySlots.first()) {
  setObjectName(QStringLiteral("PickDelivery"));
  setMinimumWidth(300);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(8);

  column->addWidget(pickLabel(QStringLiteral("Confirm your order"), this, 22, true));
  column->addSpacing(4);
  column->addWidget(pickLabel(QStringLiteral("Total :"), this));
  QLabel* amount = pickLabel(QStringLiteral("Ksh ") + decimalText(total_), this, 20, true);
  amount->setObjectName(QStringLiteral("PickDeliveryTotal"));
  column->addWidget(amount);

  column->addSpacing(4);
  column->addWidget(pickLabel(QStringLiteral("Payment Method :"), this));
  payOnDelivery_ = new QCheckBox(QStringLiteral("M-PESA on delivery"), this);
  payOnDelivery_->setObjectName(QStringLiteral("PayOnDelivery"));
  payOnDelivery_->setChecked(true);
  column->addWidget(payOnDelivery_);

  // The long date needs the whole width of a narrow window: it goes under its label.
  column->addWidget(pickLabel(QStringLiteral("Delivery date : "), this));
  auto* dateRow = new QHBoxLayout;
  dateButton_ = new QPushButton(this);
  dateButton_->setObjectName(QStringLiteral("DeliveryDate"));
  dateButton_->setProperty(StyleSelectors::textButton, true);
  dateButton_->setCursor(Qt::PointingHandCursor);
  connect(dateButton_, &QPushButton::clicked, this, [this] { openDatePicker(); });
  dateRow->addWidget(dateButton_);
  dateRow->addStretch();
  column->addLayout(dateRow);
  // Gives the button its first text, so it has to come after dateButton_ is created.
  setDeliveryDate(date_);

  column->addWidget(pickLabel(QStringLiteral("Delivery slot: "), this));
  auto* segments = new QWidget(this);
  segments->setObjectName(QStringLiteral("DeliverySlots"));
  // Only the outer corners of the first and last segments are rounded, so the three buttons read
  // as one bar. The two # selectors must match what deliverySlotObjectName returns.
  segments->setStyleSheet(QStringLiteral(
      "QToolButton { border: 1px solid rgba(128, 128, 128, 0.6); padding: 6px 4px; background: transparent; }"
      "QToolButton:checked { background: rgba(98, 62, 133, 0.28); }"
      "QToolButton#Slot_MORNING { border-top-left-radius: 16px; border-bottom-left-radius: 16px; }"
      "QToolButton#Slot_AFTERNOON { border-top-right-radius: 16px; border-bottom-right-radius: 16px; }"));
  auto* segmentRow = new QHBoxLayout(segments);
  segmentRow->setContentsMargins(0, 0, 0, 0);
  segmentRow->setSpacing(0);
  slots_ = new QButtonGroup(this);
  slots_->setExclusive(true);
  for (const QString& slot : kDeliverySlots) {
    auto* segment = new QToolButton(segments);
    segment->setObjectName(deliverySlotObjectName(slot));
    segment->setText(slot);
    segment->setCheckable(true);
    // Checked before toggled is connected, which is fine because slot_ already holds this value.
    segment->setChecked(slot == slot_);
    segment->setCursor(Qt::PointingHandCursor);
    segment->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    segment->setIconSize(QSize(14, 14));
    segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont small = segment->font();
    small.setPixelSize(9);
    segment->setFont(small);
    slots_->addButton(segment);
    segmentRow->addWidget(segment);
    // Picking another segment toggles two buttons, the old one off and the new one on. Only the
    // one going on may write slot_; otherwise the result would depend on the order of the two
    // signals.
    connect(segment, &QToolButton::toggled, this, [this, slot](bool on) {
      if (on) slot_ = slot;
    });
  }
  // Drawn once here, when all the segments are in the group; later redraws come from changeEvent.
  refreshSlotIcons();
  column->addWidget(segments);

  column->addSpacing(6);
  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Plain);
  rule->setStyleSheet(QStringLiteral("color: rgba(128, 128, 128, 0.35);"));
  column->addWidget(rule);
  placeOrder_ = new QPushButton(QStringLiteral("Place order"), this);
  placeOrder_->setObjectName(QStringLiteral("PlaceOrder"));
  placeOrder_->setDefault(true);
  placeOrder_->setMinimumHeight(44);
  placeOrder_->setCursor(Qt::PointingHandCursor);
  placeOrder_->setStyleSheet(QStringLiteral("QPushButton { background: #623E85; color: white; font-weight: 600;"
                                            " font-size: 15px; border-radius: 6px; }"));
  // details() is evaluated at the click, so it picks up whatever was changed since the form
  // opened.
  connect(placeOrder_, &QPushButton::clicked, this, [this] { closeAdialog(this, details()); });
  column->addWidget(placeOrder_);
}

PurchaseDetails PickDelivery::details() const {
  return PurchaseDetails{
      .paymentMethod = payOnDelivery_->isChecked() ? QStringLiteral("MPESA") : QStringLiteral("CEDIT"),
      .slot = slot_,
      .date = orderDateText(date_),
      .total = total_,
  };
}

// The search goes through all descendants, as the segments sit inside an inner widget. The result
// is null for a text that is not one of the slots.
QAbstractButton* PickDelivery::slotButton(const QString& slot) const {
  return findChild<QAbstractButton*>(deliverySlotObjectName(slot));
}

void PickDelivery::setDeliveryDate(QDate date) {
  date_ = date;
  dateButton_->setText(orderFormattedDate(std::optional<QDate>(date_)));
}

void PickDelivery::openDatePicker() {
  auto* calendar = new QCalendarWidget;
  calendar->setObjectName(QStringLiteral("DeliveryCalendar"));
  // The range is set before the selection, and the preselected day, two days ahead, lies inside
  // it. The picker opens on that day whatever date_ holds; date_ itself changes only when a day is
  // picked.
  calendar->setDateRange(firstDeliveryDate(), lastDeliveryDate());
  calendar->setSelectedDate(initialPickerDate());
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  // activated covers the Enter key and clicked covers the mouse, so a single click or Enter is
  // enough to choose a day.
  connect(calendar, &QCalendarWidget::activated, calendar, [calendar](QDate day) { closeAdialog(calendar, day); });
  connect(calendar, &QCalendarWidget::clicked, calendar, [calendar](QDate day) { closeAdialog(calendar, day); });
  ADialog* dialog = openAdialog(this, calendar);
  connect(dialog, &QDialog::finished, this, [this, dialog] {
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing, so closing the calendar without a choice keeps the earlier date.
    if (const auto* day = std::any_cast<QDate>(&dialog->value())) setDeliveryDate(*day);
  });
}

// The icons are drawn in the palette's text colour and do not follow a theme change by themselves,
// so they are made again.
void PickDelivery::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) refreshSlotIcons();
  QWidget::changeEvent(event);
}

void PickDelivery::refreshSlotIcons() {
  if (!slots_) return;  // a palette change while the segments are being built
  const QColor ink = palette().color(QPalette::WindowText);
  for (QAbstractButton* segment : slots_->buttons())
    segment->setIcon(segment->text() == kDeliverySlots.first() ? CartIcons::cloud(ink) : CartIcons::sun(ink));
}

void askDelivery(QWidget* context, double total, std::function<void(const PurchaseDetails&)> onDetails) {
  ADialog* dialog = openAdialog(context, new PickDelivery(total));
  QPointer<QWidget> guarded(context);
  // The context may be destroyed while the dialog is open; the QPointer then reads as null and the
  // callback is skipped. onDetails is tested as well because calling an empty std::function
  // throws. The connection belongs to the dialog, so the captured dialog pointer is valid whenever
  // this runs.
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, guarded, onDetails = std::move(onDetails)] {
    const auto* details = std::any_cast<PurchaseDetails>(&dialog->value());
    if (details && guarded && onDetails) onDetails(*details);
  });
}

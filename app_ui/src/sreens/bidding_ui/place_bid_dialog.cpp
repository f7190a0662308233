/*
 * Asks a distributor for a unit price and hands it on only when it reads as a number above 0.
 * PlaceBidDialog is the content: each change of the field enables or disables the button, and a
 * click reads the amount again before calling onConfirm. askBidAmount() puts that content in a
 * dialog and adds a close function to the callback, so confirming leaves the dialog open until the
 * caller closes it.
 */
#include "app_ui/src/sreens/bidding_ui/place_bid_dialog.h"

#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/theme/style_selectors.h"
#include "configuration/src/number_input.h"
#include "configuration/src/utils.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

QString bidAmountFieldText(double amount) {
  // Rounds to two decimals, then drops them only when both are zero: 250 gives "250.00" and then
  // "250", 99.5 stays "99.50", and 99.999 becomes "100".
  QString text = QString::number(amount, 'f', 2);
  if (text.endsWith(QLatin1String(".00"))) text.chop(3);
  return text;
}

PlaceBidDialog::PlaceBidDialog(const PlaceBidSubject& subject, std::function<void(double amount)> onConfirm,
                               QWidget* parent)
    : QWidget(parent), onConfirm_(std::move(onConfirm)) {
  setObjectName(QStringLiteral("PlaceBidDialog"));
  setMinimumWidth(280);
  setMaximumWidth(420);
  auto* column = new QVBoxLayout(this);

  auto* heading = new QLabel(QStringLiteral("Place bid"), this);
  QFont font = heading->font();
  font.setBold(true);
  font.setPixelSize(20);
  heading->setFont(font);
  column->addWidget(heading);

  auto* title = new QLabel(subject.titleHtml, this);
  title->setObjectName(QStringLiteral("PlaceBidItem"));
  title->setTextFormat(Qt::RichText);
  title->setWordWrap(true);
  column->addWidget(title);
  if (!subject.quantityText.isEmpty()) {
    auto* quantity = new QLabel(subject.quantityText, this);
    setStyleProperty(quantity, StyleSelectors::textRole, "grey");
    column->addWidget(quantity);
  }
  // Without a current bid no label is made and current_ stays null.
  if (subject.currentAmount) {
    current_ = new QLabel(QStringLiteral("Your current bid: ") + money(*subject.currentAmount), this);
    current_->setObjectName(QStringLiteral("PlaceBidCurrent"));
    setStyleProperty(current_, StyleSelectors::textRole, "brand");
    column->addWidget(current_);
  }
  column->addSpacing(8);

  // The backend keeps money in cents: no third decimal can be typed.
  amount_ = new UITextFormField({.keyboardType = Qt::ImhFormattedNumbersOnly,
                                 .textInputAction = TextInputAction::done,
                                 .onFieldSubmitted = [this](const QString&) { confirm_->click(); },
                                 .inputFilters = {keptAmountText},
                                 .hintText = QStringLiteral("Unit price (Ksh)")},
                                this);
  amount_->setObjectName(QStringLiteral("PlaceBidAmount"));
  // Filled in before textChanged is connected, which is why refresh() is also called by hand
  // further down.
  if (subject.currentAmount) amount_->setText(bidAmountFieldText(*subject.currentAmount));
  column->addWidget(amount_);
  column->addSpacing(16);

  // Submitting the field clicks this button, and click() does nothing on a disabled one, so Enter
  // cannot send an unreadable amount. The field's handler reaches the button through this, so it
  // may be set up before the button exists.
  confirm_ = new QPushButton(QStringLiteral("PLACE BID"), this);
  confirm_->setObjectName(QStringLiteral("PlaceBidConfirm"));
  confirm_->setDefault(true);
  column->addWidget(confirm_);

  const auto refresh = [this] { confirm_->setEnabled(typedAmount().has_value()); };
  connect(amount_, &UITextFormField::textChanged, this, refresh);
  refresh();
  connect(confirm_, &QPushButton::clicked, this, [this] {
    const std::optional<double> amount = typedAmount();
    if (amount && onConfirm_) onConfirm_(*amount);
  });
}

std::optional<double> PlaceBidDialog::typedAmount() const {
  bool ok = false;
  const double amount = amount_->text().toDouble(&ok);
  if (!ok || !(amount > 0)) return std::nullopt;
  return amount;
}

void askBidAmount(QWidget* context, const PlaceBidSubject& subject,
                  std::function<void(double amount, std::function<void()> close)> onConfirm) {
  // Known once the dialog is open; the callback may outlive it.
  auto opened = std::make_shared<QPointer<ADialog>>();
  // The pointer is still empty here and is filled once the dialog is open; both lambdas share it,
  // so the close function finds the dialog later. When the dialog has been destroyed the QPointer
  // reads null and closing does nothing.
  auto* content = new PlaceBidDialog(subject, [opened, onConfirm = std::move(onConfirm)](double amount) {
    if (!onConfirm) return;
    onConfirm(amount, [opened] {
      if (*opened) (*opened)->closeWith(true);
    });
  });
  *opened = openAdialog(context, content);
}

/*
 * Shows a yes/no dialog without blocking and acts on its answer once it finishes, and words the
 * question for accepting a bid.
 */
#include "app_ui/src/sreens/bidding_ui/bid_order_choice.h"

#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/show_choice.h"
#include "configuration/src/utils.h"

#include <QPointer>

void askBidChoice(QWidget* context, const QString& title, const QString& message, std::function<void()> onYes) {
  ADialog* dialog = openAdialog(context, choiceContent(title, message));
  QPointer<QWidget> guarded(context);
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, guarded, onYes = std::move(onYes)] {
    // The pointer form of any_cast gives null when the dialog's value holds no bool, so closing
    // without an answer runs nothing.
    const auto* yes = std::any_cast<bool>(&dialog->value());
    if (yes && *yes && guarded && onYes) onYes();
  });
}

QString acceptBidMessage(const QString& distributor, double amount, qint64 quantity) {
  const QString who = distributor.isEmpty() ? QStringLiteral("this distributor") : distributor;
  // One arg() call fills all places in a single pass, so a "%2" inside a distributor's name stays
  // as it is.
  return QStringLiteral("Accept the bid of %1? An order is placed with %1 for %2 (%3 at %4 each).")
      .arg(who, money(amount * double(quantity)), QString::number(quantity), money(amount));
}

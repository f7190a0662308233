/*
 * Asks for a quantity in a dialog and reports the answer through a callback. The widget closes its
 * dialog with a qint64 value, and askBuyQuantity() reads that value back once the dialog has
 * finished, so both ends must agree on the type.
 */
#include "app_ui/src/sreens/buy_ui/add_buy_product_quantity.h"

#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Filters the whole text after an edit, so pasted text is handled too: "1a2" becomes "12".
// isDigit() also accepts digits of other scripts, hence the limit to ASCII.
QString digitsOnly(const QString&, const QString& after) {
  QString digits;
  for (const QChar c : after)
    if (c.isDigit() && c.unicode() < 128) digits += c;
  return digits;
}

}  // namespace

AddBuyProductQuantity::AddBuyProductQuantity(qint64 current, QWidget* parent) : QWidget(parent), current_(current) {
  setObjectName(QStringLiteral("AddBuyProductQuantity"));
  setMinimumWidth(280);
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("Add quantity"), this);
  QFont font = title->font();
  font.setBold(true);
  font.setPixelSize(20);
  title->setFont(font);
  column->addWidget(title);

  quantity_ = new UITextFormField(
      {.keyboardType = Qt::ImhDigitsOnly, .inputFilters = {digitsOnly}, .hintText = QStringLiteral("New quantity")}, this);
  quantity_->setObjectName(QStringLiteral("BuyQuantityField"));
  quantity_->setText(QString::number(current));
  column->addWidget(quantity_);
  column->addSpacing(16);

  add_ = new QPushButton(QStringLiteral("ADD"), this);
  add_->setObjectName(QStringLiteral("BuyQuantityAdd"));
  add_->setDefault(true);
  column->addWidget(add_);
  connect(add_, &QPushButton::clicked, this, [this] {
    const QString text = quantity_->text();
    // An empty field is no answer, so the dialog stays open; a typed 0 goes through.
    if (text.isEmpty()) return;
    bool ok = false;
    const qint64 typed = text.toLongLong(&ok);  // past 64 bits the quantity stays as it was
    closeAdialog(this, ok ? typed : current_);
  });
}

void askBuyQuantity(QWidget* context, qint64 current, std::function<void(qint64 quantity)> onQuantity) {
  ADialog* dialog = openAdialog(context, new AddBuyProductQuantity(current));
  // The dialog does not block, so the context may be destroyed before the answer comes; the
  // guarded pointer then turns null and the callback is skipped.
  QPointer<QWidget> guarded(context);
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, guarded, onQuantity = std::move(onQuantity)] {
    // The pointer form of any_cast gives null instead of throwing when the dialog closed without a
    // qint64, which is how a dismissal is told from an answer.
    const auto* quantity = std::any_cast<qint64>(&dialog->value());
    if (quantity && guarded && onQuantity) onQuantity(*quantity);
  });
}

/*
 * Turns one stock line into a form and the form back into a line. The constructor fills the fields
 * from inputs_.stock, popIt checks them and closes the dialog with result(), and withFormResult
 * lays such a result over an existing line. The expiry date comes from a second dialog and is kept
 * as the text of a read-only field, which result() parses again. A barcode is not part of the
 * result but leaves through its own callback. Handlers that close the dialog copy what they still
 * need first and read nothing from the form afterwards.
 */
#include "app_ui/src/sreens/stock_ui/edit_stock_card.h"

#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "configuration/src/data_models/json_text_form.h"
#include "configuration/src/number_input.h"
#include "configuration/src/validation.h"
#include "platform/clock.h"
#include "platform/gtin.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

TextValidator required() {
  return [](const QString& value) { return emptyValidation(value); };
}
// Required only while its switch is on.
TextValidator requiredWhen(const QCheckBox* on) {
  // Looks at the switch at each validation, so toggling it needs no new validator. The switch is
  // held by pointer and has to live as long as the field that uses this.
  return [on](const QString& value) -> std::optional<QString> {
    if (on->isChecked()) return emptyValidation(value);
    return std::nullopt;
  };
}

QString intText(const std::optional<qint64>& value) { return value ? QString::number(*value) : QString(); }
QString priceText(const std::optional<double>& value) { return value ? decimalText(*value) : QString(); }
// Whole rates show without a point (16), others with their fraction (16.5).
QString rateText(const std::optional<double>& value) {
  if (!value) return {};
  return *value == std::trunc(*value) ? QString::number(qint64(*value)) : decimalText(*value);
}

// Gives nothing for empty text, for text that is not a whole number such as "12.5", and for values
// beyond 64 bits; "0" is a value like any other.
std::optional<qint64> readInt(const QString& text) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}
// Reads with a decimal point whatever the system's locale: "16.5" gives 16.5, while "16,5" gives
// nothing.
std::optional<double> readDouble(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}
}  // namespace

UITextFormField* EditStockCard::addField(const QString& name, const QString& label, const QString& hint,
                                         const QString& text, bool decimal, TextValidator validator) {
  UITextFormFieldOptions options;
  options.hintText = hint;
  options.keyboardType = Qt::ImhFormattedNumbersOnly;
  // Amounts and rates go through the decimal filter, counts and months accept digits only.
  options.inputFilters = {decimal ? TextInputFilter(keptAmountText) : InputFilters::digitsOnly()};
  options.validator = std::move(validator);
  auto* field = new UITextFormField(options, this);
  // field() finds the input by this name, so it has to be unique within the form.
  field->setObjectName(name);
  field->setText(text);
  field->setAccessibleName(label);
  return field;
}

EditStockCard::EditStockCard(EditStockCardInputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("EditStockCard"));
  const StockData& s = inputs_.stock;
  // An empty list is treated like none, so the strength field gets no completer without
  // suggestions.
  if (inputs_.strengths && !inputs_.strengths->isEmpty()) availableStrengths_ = *inputs_.strengths;

  auto* outer = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setSpacing(12);
  scroll->setWidget(content);
  outer->addWidget(scroll);
  setMinimumWidth(420);
  setMaximumWidth(500);
  setMinimumHeight(560);

  auto* title = new QLabel(inputs_.title.value_or(QStringLiteral("<b style='font-size:20px'>Edit stock</b>")), content);
  title->setObjectName(QStringLiteral("EditStockTitle"));
  title->setAlignment(inputs_.title ? Qt::AlignCenter : Qt::AlignLeft);
  column->addWidget(title);

  // The fields are created as children of the card; adding them to this column moves them into the
  // scrolled content.
  const auto labelled = [&](const QString& label, QWidget* field) {
    auto* text = new QLabel(label, content);
    column->addWidget(text);
    column->addWidget(field);
  };
  quantity_ = addField("QuantityField", "Quantity", "Enter new quantity", intText(s.quantity), false, required());
  labelled("Quantity", quantity_);
  minQuantity_ = addField("MinQuantityField", "Min Quantity", "Enter lowest quantity to get notified",
                          intText(s.alertQuantity), false, required());
  labelled("Min Quantity", minQuantity_);
  desiredQuantity_ = addField("DesiredQuantityField", "Desired Quantity", "Enter the disired quantity for this item",
                              intText(s.desiredQuantity), false, required());
  labelled("Desired Quantity", desiredQuantity_);

  // Strength: free text, enabled by its switch, with the product's strengths as suggestions.
  hasStrength_ = new QCheckBox(content);
  hasStrength_->setObjectName(QStringLiteral("HasStrengthSwitch"));
  hasStrength_->setChecked(s.hasStrength());
  UITextFormFieldOptions strengthOptions;
  strengthOptions.hintText = QStringLiteral("e.g 500 MG");
  strengthOptions.validator = requiredWhen(hasStrength_);
  strength_ = new UITextFormField(strengthOptions, content);
  strength_->setObjectName(QStringLiteral("StrengthField"));
  strength_->setText(s.strength.is_null() ? QString() : jsonTextForm(s.strength));
  // toggled fires only when the state changes, so the starting state has to be applied by hand.
  // The tax rate below follows the same pattern.
  strength_->setEnabled(hasStrength_->isChecked());
  if (availableStrengths_) {
    // Both the suggestions and the completer belong to the strength field and go away with it.
    auto* completer = new QCompleter(new QStringListModel(*availableStrengths_, strength_), strength_);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setMaxVisibleItems(7);  // about 200 pixels
    strength_->lineEdit()->setCompleter(completer);
  }
  connect(hasStrength_, &QCheckBox::toggled, strength_, &QWidget::setEnabled);
  auto* strengthRow = new QHBoxLayout;
  strengthRow->addWidget(strength_, 1);
  strengthRow->addWidget(hasStrength_);
  column->addWidget(new QLabel(QStringLiteral("Add Stregth"), content));
  column->addLayout(strengthRow);

  // Expiry: read-only; a click opens the calendar.
  UITextFormFieldOptions expiryOptions;
  expiryOptions.hintText = QStringLiteral("Expiry Date");
  expiryOptions.validator = [](const QString& value) { return emptyValidation(value); };
  expiry_ = new UITextFormField(expiryOptions, content);
  expiry_->setObjectName(QStringLiteral("ExpiryField"));
  expiry_->setText(s.expiryDateTime() ? s.expiryDateTime()->date().toString(kDateFormat) : QString());
  expiry_->lineEdit()->setReadOnly(true);
  // Lets eventFilter open the calendar on a click into the field; the button below it leads to the
  // same picker.
  expiry_->lineEdit()->installEventFilter(this);
  labelled("Expiry Date", expiry_);
  auto* pick = new QPushButton(QStringLiteral("Pick date"), content);
  pick->setObjectName(QStringLiteral("PickExpiry"));
  connect(pick, &QPushButton::clicked, this, &EditStockCard::openExpiryPicker);
  column->addWidget(pick, 0, Qt::AlignLeft);

  notifyAfter_ = addField("NotifyPeriodField", "Expiry Notification Period", "In months", intText(s.notificationPeriod),
                          false, required());
  labelled("Expiry Notification Period", notifyAfter_);

  isTaxable_ = new QCheckBox(content);
  isTaxable_->setObjectName(QStringLiteral("TaxableSwitch"));
  isTaxable_->setChecked(s.isTaxable.value_or(false));
  taxRate_ = addField("TaxRateField", "Tax rate", "Tax rate percentage", rateText(s.taxRate), true, requiredWhen(isTaxable_));
  taxRate_->setEnabled(isTaxable_->isChecked());
  connect(isTaxable_, &QCheckBox::toggled, taxRate_, &QWidget::setEnabled);
  auto* taxRow = new QHBoxLayout;
  taxRow->addWidget(taxRate_, 1);
  taxRow->addWidget(isTaxable_);
  column->addWidget(new QLabel(QStringLiteral("Tax rate"), content));
  column->addLayout(taxRow);

  costPrice_ = addField("CostPriceField", "Cost Price", "Enter Cost Price per unit", priceText(s.costPrice), true, required());
  labelled("Cost Price", costPrice_);
  sellingPrice_ = addField("SellingPriceField", "Selling Price", "Enter new selling price per unit",
                           priceText(s.sellingPrice), true, required());
  labelled("Selling Price", sellingPrice_);
  // Offered only for a known product without barcodes and when someone takes the code. In other
  // cases barcode_ is not created, which is why later code tests it before use.
  if (inputs_.onAddBarcode && s.product && s.product->barcodes.isEmpty()) addBarcodeField(content, column);

  auto* buttons = new QHBoxLayout;
  if (inputs_.onRemove) {
    remove_ = new QPushButton(QStringLiteral("Remove"), content);
    remove_->setObjectName(QStringLiteral("RemoveButton"));
    connect(remove_, &QPushButton::clicked, this, [this] {
      // Copied first, because closing the dialog may destroy this form together with inputs_.
      const auto onRemove = inputs_.onRemove;
      closeAdialog(this);
      onRemove();
    });
    buttons->addWidget(remove_);
  }
  // A title alone is not enough: a titled form for a line that already has a quantity, say 5,
  // reads "Update", and one without a quantity reads "Add".
  const bool adding = inputs_.title && !s.quantity;
  main_ = new QPushButton(adding ? QStringLiteral("Add") : QStringLiteral("Update"), content);
  main_->setObjectName(QStringLiteral("MainButton"));
  connect(main_, &QPushButton::clicked, this, &EditStockCard::popIt);
  buttons->addWidget(main_, 1);
  column->addLayout(buttons);
}

void EditStockCard::addBarcodeField(QWidget* content, QVBoxLayout* column) {
  UITextFormFieldOptions options;
  options.hintText = QStringLiteral("Scan or type the code on the pack");
  options.keyboardType = Qt::ImhDigitsOnly;
  // Fourteen digits is the length of the longest GTIN.
  options.inputFilters = {InputFilters::digitsOnly(), InputFilters::maxLength(14)};
  options.validator = [this](const QString& value) -> std::optional<QString> {
    // An empty code is fine when the whole form is validated, since adding one is optional; it is
    // refused only while addBarcode has barcodeRequired_ set.
    if (value.isEmpty()) return barcodeRequired_ ? emptyValidation(value) : std::nullopt;
    const std::string refusal = platform::gtinRefusal(value.toStdString());
    // An empty refusal means the code is accepted; otherwise its text is the message under
    // validation.
    return refusal.empty() ? std::nullopt : std::optional(QString::fromStdString(refusal));
  };
  barcode_ = new UITextFormField(options, content);
  barcode_->setObjectName(QStringLiteral("BarcodeField"));
  barcode_->setAccessibleName(QStringLiteral("Barcode"));
  // A scanner ends the code with Enter: that adds it, rather than pressing the form's default button.
  barcode_->lineEdit()->installEventFilter(this);
  addBarcode_ = new QPushButton(QStringLiteral("Add barcode"), content);
  addBarcode_->setObjectName(QStringLiteral("AddBarcodeButton"));
  // Push buttons in a dialog are auto-default, so Enter in another field could otherwise press
  // this one.
  addBarcode_->setAutoDefault(false);
  connect(addBarcode_, &QPushButton::clicked, this, &EditStockCard::addBarcode);
  auto* row = new QHBoxLayout;
  row->addWidget(barcode_, 1);
  row->addWidget(addBarcode_);
  column->addWidget(new QLabel(QStringLiteral("Barcode"), content));
  column->addLayout(row);
}

void EditStockCard::addBarcode() {
  // Set for this one validation and cleared before the early return, so a later check of the whole
  // form accepts an empty code again.
  barcodeRequired_ = true;
  const bool valid = barcode_->validate();
  barcodeRequired_ = false;
  if (!valid) return;
  const auto onAddBarcode = inputs_.onAddBarcode;
  const QString code = barcode_->text();
  closeAdialog(this);
  onAddBarcode(code);
}

UITextFormField* EditStockCard::field(const QString& objectName) const {
  return findChild<UITextFormField*>(objectName);
}

// Follows the completer's rule, a match anywhere without regard to case: "mg" finds "500 MG".
// Empty input returns every strength.
QStringList EditStockCard::strengthSuggestions(const QString& typed) const {
  QStringList out;
  if (!availableStrengths_) return out;
  for (const QString& s : *availableStrengths_)
    if (s.toLower().contains(typed.toLower())) out << s;
  return out;
}

QDate EditStockCard::pickerStart() const {
  const QDate typed = QDate::fromString(expiry_->text(), kDateFormat);
  // Without a readable date the calendar starts 5,184,000 seconds ahead, which is 60 days.
  return typed.isValid() ? typed : platform::Clock::now().addSecs(5184000).date();
}

// 315,360,000 seconds are 3650 days, ten years of 365 days, so the last day falls slightly short
// of ten calendar years.
QDate EditStockCard::pickerLast() { return platform::Clock::now().addSecs(315360000).date(); }

void EditStockCard::openExpiryPicker() {
  auto* calendar = new QCalendarWidget;
  calendar->setObjectName(QStringLiteral("ExpiryCalendar"));
  calendar->setDateRange(pickerFirst(), pickerLast());
  calendar->setSelectedDate(pickerStart());
  // activated covers Enter on the selected day, clicked a single mouse click; either closes the
  // calendar with that day.
  connect(calendar, &QCalendarWidget::activated, calendar, [calendar](QDate day) { closeAdialog(calendar, day); });
  connect(calendar, &QCalendarWidget::clicked, calendar, [calendar](QDate day) { closeAdialog(calendar, day); });
  ADialog* dialog = openAdialog(this, calendar);
  connect(dialog, &QDialog::finished, this, [this, dialog] {
    // Dismissing the calendar leaves no QDate in the dialog, and the field keeps its text.
    if (const auto* day = std::any_cast<QDate>(&dialog->value())) expiry_->setText(day->toString(kDateFormat));
  });
}

StockData withFormResult(StockData line, const StockData& result) {
  // Quantity and expiry are the two values result() may leave out, and a missing one means
  // unchanged: a line with 40 stays at 40. The others are taken over as they are, since result()
  // has already put the old value in where a field did not read.
  if (result.quantity) line.quantity = result.quantity;
  line.alertQuantity = result.alertQuantity;
  line.desiredQuantity = result.desiredQuantity;
  line.strength = result.strength;
  if (result.expiryDate) line.expiryDate = result.expiryDate;
  line.notificationPeriod = result.notificationPeriod;
  line.taxRate = result.taxRate;
  line.isTaxable = result.isTaxable;
  line.costPrice = result.costPrice;
  line.sellingPrice = result.sellingPrice;
  return line;
}

StockData EditStockCard::result() const {
  const StockData& s = inputs_.stock;
  // A field that does not read keeps the line's value.
  const auto orInt = [](const UITextFormField* f, std::optional<qint64> old) { return readInt(f->text()) ? readInt(f->text()) : old; };
  const auto orDouble = [](const UITextFormField* f, std::optional<double> old) {
    return readDouble(f->text()) ? readDouble(f->text()) : old;
  };
  StockData out;
  out.id = s.id;
  // With quantityOnlyWhenChanged, a quantity opened as 40 and still reading "40" is left out, so
  // withFormResult does not write an outdated 40 over a line that has moved on. Typing 35 returns
  // 35; a cleared field returns nothing.
  if (!inputs_.quantityOnlyWhenChanged) out.quantity = orInt(quantity_, s.quantity);
  else if (quantity_->text() != intText(s.quantity)) out.quantity = readInt(quantity_->text());
  out.alertQuantity = orInt(minQuantity_, s.alertQuantity);
  out.desiredQuantity = orInt(desiredQuantity_, s.desiredQuantity);
  out.strength = strength_->text().toStdString();
  const QDate expiry = QDate::fromString(expiry_->text(), kDateFormat);
  // The field holds only a day, so the moment becomes local midnight of that day. Without a valid
  // date the value stays unset and withFormResult keeps the line's own.
  if (expiry.isValid()) out.expiryDate = QDateTime(expiry, QTime(0, 0)).toMSecsSinceEpoch();
  out.notificationPeriod = orInt(notifyAfter_, s.notificationPeriod);
  // The rate is returned even when the switch is off; isTaxable goes along with it and tells the
  // two cases apart.
  out.taxRate = orDouble(taxRate_, s.taxRate);
  out.isTaxable = isTaxable_->isChecked();
  out.costPrice = orDouble(costPrice_, s.costPrice);
  out.sellingPrice = orDouble(sellingPrice_, s.sellingPrice);
  return out;
}

bool EditStockCard::eventFilter(QObject* watched, QEvent* event) {
  // The release is not consumed, so the line edit still finishes its own handling of the click.
  if (watched == expiry_->lineEdit() && event->type() == QEvent::MouseButtonRelease) openExpiryPicker();
  // Events of the expiry field arrive here too, also in forms without a barcode field, hence the
  // null test.
  if (barcode_ && watched == barcode_->lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      addBarcode();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void EditStockCard::popIt() {
  // Forms opened without validate close even with unreadable fields, for which result() falls back
  // to the line's values.
  if (inputs_.validate && !validateAll(this)) return;
  // A code typed but not added yet goes too, once it is a valid one.
  const bool withBarcode = barcode_ && !barcode_->text().isEmpty() && barcode_->validate();
  // A code that fails its check keeps the form open, whether or not validate is set; an empty
  // barcode field does not hold it back.
  if (barcode_ && !barcode_->text().isEmpty() && !withBarcode) return;
  const auto onAddBarcode = inputs_.onAddBarcode;
  const QString code = withBarcode ? barcode_->text() : QString();
  // result() is evaluated before the dialog closes, while the fields still exist. The barcode
  // callback comes after, so the line is handed over first.
  closeAdialog(this, result());
  if (withBarcode) onAddBarcode(code);
}

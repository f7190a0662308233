#pragma once
// The stock form: edits a line's values, or enters a new line (the add-stock flow). The main button
// closes the dialog with a form result: a StockData holding the line's id and the entered values.

#include "configuration/src/data_models/stocks_data.h"

#include <QDate>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QPushButton;
class QVBoxLayout;
class UITextFormField;

struct EditStockCardInputs {
  StockData stock;                           // the starting values and the result's id
  bool validate = false;                     // check the fields before closing
  std::optional<QString> title;              // rich text shown instead of "Edit stock"
  std::function<void()> onRemove;            // when given, a "Remove" button
  std::optional<QStringList> strengths;      // suggestions for the strength field
  // Editing a line the counter sells from: the result holds a quantity only when the quantity field
  // was changed, so units sold while the form was open are not put back.
  bool quantityOnlyWhenChanged = false;
  // When given and the line's product has no barcode yet: a "Barcode" field (typed or scanned) and an
  // "Add barcode" button that checks the code (a GTIN) and closes the form, handing the code here. A
  // code left in the field when "Update" closes the form is handed here as well.
  std::function<void(const QString& code)> onAddBarcode;
};

// `line` with the values of a form result written over it: the form that shows them sends them again.
StockData withFormResult(StockData line, const StockData& result);

class EditStockCard : public QWidget {
  Q_OBJECT
 public:
  explicit EditStockCard(EditStockCardInputs inputs, QWidget* parent = nullptr);

  UITextFormField* field(const QString& objectName) const;
  QCheckBox* strengthSwitch() const { return hasStrength_; }
  QCheckBox* taxSwitch() const { return isTaxable_; }
  QPushButton* mainButton() const { return main_; }
  QPushButton* removeButton() const { return remove_; }
  QPushButton* addBarcodeButton() const { return addBarcode_; }
  // The suggestions the strength field offers for `typed`, in list order.
  QStringList strengthSuggestions(const QString& typed) const;

  // The expiry picker's range and starting day (the field's date, or 60 days ahead).
  QDate pickerStart() const;
  static QDate pickerFirst() { return QDate(2020, 1, 1); }
  static QDate pickerLast();
  // Opens the calendar over the form; a picked day is written into the field as YYYY-MM-DD.
  void openExpiryPicker();

  // The form result, as the main button returns it.
  StockData result() const;
  // The main button: checks when asked to, then closes the dialog with result().
  void popIt();
  // "Add barcode": checks the code, then closes the form and hands it on.
  void addBarcode();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  UITextFormField* addField(const QString& name, const QString& label, const QString& hint, const QString& text,
                            bool decimal, std::function<std::optional<QString>(const QString&)> validator);
  void addBarcodeField(QWidget* content, QVBoxLayout* column);

  EditStockCardInputs inputs_;
  std::optional<QStringList> availableStrengths_;
  UITextFormField *quantity_, *minQuantity_, *desiredQuantity_, *strength_, *expiry_, *notifyAfter_, *taxRate_,
      *costPrice_, *sellingPrice_;
  UITextFormField* barcode_ = nullptr;
  QPushButton* addBarcode_ = nullptr;
  bool barcodeRequired_ = false;  // while "Add barcode" checks the field
  QCheckBox* hasStrength_;
  QCheckBox* isTaxable_;
  QPushButton* main_;
  QPushButton* remove_ = nullptr;
};

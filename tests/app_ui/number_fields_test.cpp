// What the number fields of the stock and checkout forms keep of what is typed: only amounts the
// backend takes (cents), and at the counter only a quantity of 1 or more.

#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/sreens/pos_ui/pos_checkout_dialogs.h"
#include "app_ui/src/sreens/stock_ui/edit_stock_card.h"
#include "app_ui/src/sreens/stock_ui/edit_stock_discount.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

StockData pricedLine() {
  StockData s;
  s.id = 1;
  s.quantity = 4;
  s.sellingPrice = 500.0;
  s.costPrice = 320.0;
  s.taxRate = 16.0;
  s.isTaxable = true;
  return s;
}

// A form holding the field, and the field.
using FieldOf = std::function<std::pair<QWidget*, UITextFormField*>()>;

EditStockCardInputs editOf(const StockData& line) {
  EditStockCardInputs inputs;
  inputs.stock = line;
  return inputs;
}

// Returns an opener instead of an open form, so each case gets a fresh one when it runs. Only the
// pointer to the name is captured, so the name must outlive the opener, as string literals do.
FieldOf stockCardField(const char* name) {
  return [name] {
    auto* form = new EditStockCard(editOf(pricedLine()));
    return std::pair<QWidget*, UITextFormField*>(form, form->field(name));
  };
}

// This constant and the two below are set up before main, when no QApplication exists yet.
// Wrapping the form in a lambda delays building the widget until a test calls it.
const FieldOf kStockDiscount = [] {
  auto* form = new EditStockDiscount(pricedLine(), {});
  return std::pair<QWidget*, UITextFormField*>(form, form->amountField());
};
const FieldOf kCheckoutDiscount = [] {
  auto* form = new EditDiscountCheckout(0);
  return std::pair<QWidget*, UITextFormField*>(form, form->discountField());
};
const FieldOf kCheckoutQuantity = [] {
  auto* form = new EditStockCheckout(pricedLine().copyWith(1), {});
  return std::pair<QWidget*, UITextFormField*>(form, form->quantityField());
};

// Each key is judged against the text so far, and one that does not fit is dropped while later
// ones still land: "1.2.3" loses its second point and ends as 1.23. Surplus decimals are cut, not
// rounded, so 0.999 stays 0.99. In the quantity a zero is refused at the front but kept after
// another digit, so 007 becomes 7 while 10 stays 10.
TEST(NumberFields, KeepOnlyWhatTheBackendTakes) {
  const struct {
    const char* field;
    FieldOf open;
    const char* typed;  // key by key, into the emptied field
    const char* kept;
  } cases[] = {
      {"selling price", stockCardField("SellingPriceField"), "12.345", "12.34"},
      {"selling price", stockCardField("SellingPriceField"), "1.2.3", "1.23"},
      {"selling price", stockCardField("SellingPriceField"), "99.5", "99.5"},
      {"cost price", stockCardField("CostPriceField"), "0.999", "0.99"},
      {"tax rate", stockCardField("TaxRateField"), "16.125", "16.12"},
      {"tax rate", stockCardField("TaxRateField"), "-8", "8"},
      {"stock discount", kStockDiscount, "20.505", "20.50"},
      {"checkout discount", kCheckoutDiscount, "abc", ""},
      {"checkout discount", kCheckoutDiscount, "50.255", "50.25"},
      {"checkout discount", kCheckoutDiscount, "1e3", "13"},
      {"change quantity", kCheckoutQuantity, "0", ""},
      {"change quantity", kCheckoutQuantity, "007", "7"},
      {"change quantity", kCheckoutQuantity, "10", "10"},
      {"change quantity", kCheckoutQuantity, "-3x", "3"},
  };
  for (const auto& c : cases) {
    const auto [form, field] = c.open();
    // The form has no parent, so this pointer deletes it, even when the case fails.
    const std::unique_ptr<QWidget> owner(form);
    form->show();
    // Emptied first so that a value the form opened with cannot mix with the typed keys.
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), QString::fromLatin1(c.typed));
    EXPECT_EQ(field->text(), QString::fromLatin1(c.kept)) << c.field << " typed " << c.typed;
  }
}

TEST(NumberFields, AnEditThatWouldBreakAnAmountIsUndoneWhereverTheCursorIs) {
  auto* form = new EditStockCard(editOf(pricedLine()));
  const std::unique_ptr<QWidget> owner(form);
  form->show();
  QLineEdit* price = form->field("SellingPriceField")->lineEdit();
  price->setText("12.34");
  // Position 1 lies between the 1 and the 2, so typing 5 turns 12.34 into 152.34.
  price->setCursorPosition(1);
  QTest::keyClicks(price, "5");  // a digit before the point still fits
  EXPECT_EQ(price->text(), "152.34");
  // Moves the cursor to the end without selecting; with a selection the next key would replace
  // text instead of adding 152.349's last digit.
  price->end(false);
  QTest::keyClicks(price, "9");  // a third decimal does not
  EXPECT_EQ(price->text(), "152.34");
  EXPECT_EQ(form->result().sellingPrice, 152.34);
}

}  // namespace

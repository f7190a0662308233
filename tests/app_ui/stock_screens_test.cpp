/*
 * Checks the stock screens from the list of lines to the forms that add, edit and discount them.
 * StockScreenTest hosts each screen in one window under a fixed clock, so expiry checks and picker
 * dates come out the same on every run. AddStockFlowTest builds on it and follows the adding flow:
 * tapping a product opens a form, the form puts a line among the pending ones, and the
 * confirmation sends them all in one call. Lines come from stockLine, and each test changes only
 * the values it is about.
 */
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/stock_ui/cornfirm_adding_stock.h"
#include "app_ui/src/sreens/stock_ui/edit_stock_card.h"
#include "app_ui/src/sreens/stock_ui/edit_stock_discount.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"
#include "app_ui/src/sreens/stock_ui/stock_tile_texts.h"
#include "app_ui/src/sreens/stock_ui/ui_add_stock.h"
#include "app_ui/src/sreens/stock_ui/ui_manage_stock.h"
#include "app_ui/src/sreens/stock_ui/ui_stock_detail.h"
#include "app_ui/theme/app_theme.h"
#include "app_ui/theme/theme_switcher.h"
#include "platform/clock.h"
#include "tests/support/host_window.h"
#include "stock_line_fixture.h"

#include <QDir>
#include <QScrollArea>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// All relative dates below count from this moment: yesterday is expired, an hour later is not.
const QDateTime kNow(QDate(2025, 5, 1), QTime(10, 0));

StockData line(qint64 id, const QString& name, const std::function<void(StockData&)>& edit = {}) {
  return stock_testing::stockLine(id, name, edit);
}

class StockScreenTest : public ::testing::Test {
 protected:
  template <typename T>
  T* put(T* screen) {
    return window.host(screen);
  }
  // Returns the first T inside a visible dialog. Hidden dialogs are skipped, as a closed one may
  // still be among the window's children, and null is how the tests see that a form has closed.
  template <typename T>
  T* dialogContent() {
    for (ADialog* d : window.findChildren<ADialog*>())
      if (d->isVisible())
        if (T* content = d->findChild<T*>()) return content;
    return nullptr;
  }
  // Key presses replace the old text, so the field's input filter applies, unlike with setText.
  static void type(UITextFormField* field, const QString& text) {
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
  }

  // Declared before the window and so destroyed after it: the hosted screens never outlive the
  // clock. No screen receives it as an argument, yet the picker dates below follow it.
  platform::FixedClock clock{kNow};
  test_support::HostWindow window{QSize(800, 700)};
};

TEST_F(StockScreenTest, AlertCardsCountLowAndExpiredLines) {
  UIManageStockInputs inputs;
  // An empty list, for which the total and both alert cards stay hidden.
  inputs.stocks = StockList{};
  auto* screen = put(new UIManageStock(inputs));
  EXPECT_FALSE(screen->totalLabel()->isVisibleTo(screen));
  EXPECT_FALSE(screen->lowStockCard()->isVisibleTo(screen));
  EXPECT_FALSE(screen->expiredCard()->isVisibleTo(screen));

  // Each line tests one limit. The first has 2 units with an alert at 5 and counts as low, the
  // second expired a day ago, and the third expires in an hour and must not count yet. Both cards
  // therefore say 1 while the total says 3.
  inputs.stocks = StockList{line(1, "Amoxil", [](StockData& s) { s.quantity = 2, s.alertQuantity = 5; }),
                            line(2, "Zinc", [](StockData& s) { s.expiryDate = kNow.addDays(-1).toMSecsSinceEpoch(); }),
                            line(3, "Later today", [](StockData& s) { s.expiryDate = kNow.addSecs(3600).toMSecsSinceEpoch(); })};
  qint64 opened = 0;
  inputs.onTapStock = [&](qint64 id) { opened = id; };
  screen->setInputs(inputs);
  EXPECT_EQ(screen->lowStockCard()->text(), "1 items have low stock !");
  EXPECT_EQ(screen->expiredCard()->text(), "1 items have expired !");
  EXPECT_EQ(screen->totalLabel()->text(), "Total stock 3");
  EXPECT_EQ(screen->model()->rowCount(), 3);

  // Picking the line in the low-stock dialog opens it.
  QTest::mouseClick(screen->lowStockCard(), Qt::LeftButton);
  auto* list = dialogContent<QListView>();
  ASSERT_NE(list, nullptr);
  // Row 0 of the dialog's own list is the low line, and the id reported for it must be that of the
  // stock line, 1, not the product's 101.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
  QCoreApplication::processEvents();
  EXPECT_EQ(opened, 1);
}

TEST_F(StockScreenTest, LayoutFollowsTheWindowWidth) {
  UIManageStockInputs inputs;
  inputs.stocks = StockList{line(1, "A", [](StockData& s) { s.quantity = 0, s.alertQuantity = 1; })};
  auto* screen = put(new UIManageStock(inputs));
  // The two widths on either side of the limit: the back button shows at 598 and is gone at 599.
  for (int width : {598, 599}) {
    window.resize(width, 700);
    screen->resize(window.size());
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->backButton()->isVisibleTo(screen), width < 599) << width;
  }
}

TEST_F(StockScreenTest, TileTexts) {
  // The promotion amount is taken off the price: 500 less 20 gives the 480.00 shown beside the
  // struck price.
  const StockData promo = line(1, "A", [](StockData& s) {
    s.promotion = true;
    s.promotionAmt = 20.0;
    s.strength = "500 MG";
  });
  EXPECT_EQ(stockPriceText(promo).struck, "Ksh 500.00");
  EXPECT_EQ(stockPriceText(promo).shown, "480.00");
  EXPECT_EQ(stockSubtitleLead(promo), "Strength : 500 MG\nQTY 10 • ");
  // With no price the text is empty and not a zero, which would read as free.
  const StockData noPrice = line(2, "B", [](StockData& s) { s.sellingPrice.reset(); });
  EXPECT_EQ(stockPriceText(noPrice).shown, "");
  EXPECT_EQ(stockSearchSubtitle(promo), "QTY 10 • Ksh 500.00  •  500 MG");
  ProductData product;
  product.alternativeNames = Json::array({"Panadol", "Calpol"});
  product.strength = {"250 MG", "500 MG"};
  EXPECT_EQ(productSubtitle(product), "Other Names : Panadol, Calpol • Strength : 250 MG, 500 MG");
}

TEST_F(StockScreenTest, EditFormStartsFromTheLineAndKeepsWhatIsLeftEmpty) {
  EditStockCardInputs inputs;
  inputs.stock = line(41, "A", [](StockData& s) {
    s.taxRate = 16.0;
    s.isTaxable = false;
    s.costPrice = 320.0;
  });
  auto* form = put(new EditStockCard(inputs));
  // The rate drops its decimals, while the price below keeps one. The field is disabled because
  // the line is not taxable, although it has a rate.
  EXPECT_EQ(form->field("TaxRateField")->text(), "16");
  EXPECT_FALSE(form->field("TaxRateField")->isEnabled());
  EXPECT_FALSE(form->taxSwitch()->isChecked());
  EXPECT_EQ(form->field("SellingPriceField")->text(), "500.0");
  EXPECT_EQ(form->mainButton()->text(), "Update");

  // The key is added after the existing text: "500.0" and "7" make 500.07, which result() must
  // return as the price.
  QTest::keyClicks(form->field("SellingPriceField")->lineEdit(), "7");
  EXPECT_EQ(form->field("SellingPriceField")->text(), "500.07");
  // Quantities are whole numbers, so both the letter and the point are refused and 10 stays.
  QTest::keyClicks(form->field("QuantityField")->lineEdit(), "a.");
  EXPECT_EQ(form->field("QuantityField")->text(), "10");
  // Emptying a field does not erase the value here; result() falls back to the line's 10 units and
  // its cost of 320.
  form->field("QuantityField")->setText("");
  form->field("CostPriceField")->setText("");
  const StockData result = form->result();
  EXPECT_EQ(result.id, 41);
  EXPECT_EQ(result.quantity, 10);
  EXPECT_EQ(result.costPrice, 320.0);
  EXPECT_EQ(result.sellingPrice, 500.07);
  EXPECT_EQ(result.isTaxable, false);
  // The edited line goes out without its product.
  EXPECT_FALSE(result.product.has_value());

  // With no expiry date on the line the picker opens 60 days ahead, on 30 June 2025. Once the
  // field holds a date, as below, the picker opens there instead.
  EXPECT_EQ(form->pickerStart(), kNow.addDays(60).date());
  EXPECT_EQ(EditStockCard::pickerFirst(), QDate(2020, 1, 1));
  EXPECT_EQ(EditStockCard::pickerLast(), kNow.addDays(3650).date());
  form->field("ExpiryField")->setText("2026-02-03");
  EXPECT_EQ(form->pickerStart(), QDate(2026, 2, 3));
  // A date without a time is stored as local midnight, in milliseconds.
  EXPECT_EQ(form->result().expiryDate, QDateTime(QDate(2026, 2, 3), QTime(0, 0)).toMSecsSinceEpoch());
}

// The detail page's edit: units sold while the form is open must not come back, so the result holds a
// quantity only when the user changed the field.
TEST_F(StockScreenTest, AnEditHoldsAQuantityOnlyWhenItWasChanged) {
  // What counts is the value, not the typing: entering 10 again is no change. Zero is a real
  // quantity and must not be mistaken for none, and an emptied field gives none here, where the
  // plain edit above falls back to 10.
  const struct {
    const char* what;
    std::optional<QString> typed;  // none: the field is left alone
    std::optional<qint64> quantity;
  } cases[] = {
      {"left alone", std::nullopt, std::nullopt},
      {"typed", "12", 12},
      {"emptied", "", std::nullopt},
      {"the same again", "10", std::nullopt},
      {"zero", "0", 0},
  };
  for (const auto& c : cases) {
    EditStockCardInputs inputs;
    inputs.stock = line(41, "A");  // 10 units
    inputs.quantityOnlyWhenChanged = true;
    auto* form = put(new EditStockCard(inputs));
    if (c.typed) type(form->field("QuantityField"), *c.typed);
    // Changes another field in every case, so a missing quantity cannot come from a result that
    // ignores edits altogether.
    QTest::keyClicks(form->field("SellingPriceField")->lineEdit(), "5");
    const StockData result = form->result();
    EXPECT_EQ(result.quantity, c.quantity) << c.what;
    EXPECT_EQ(result.sellingPrice, 500.05) << c.what;
    // Removes the form from the host window before the next case puts in its own.
    delete form;
  }
}

TEST_F(StockScreenTest, AProductWithoutBarcodeCanGetOneThatIsAValidGtin) {
  QStringList added;
  EditStockCardInputs inputs;
  inputs.stock = line(41, "A");
  inputs.onAddBarcode = [&](const QString& code) { added << code; };
  auto* form = put(new EditStockCard(inputs));
  ASSERT_NE(form->addBarcodeButton(), nullptr);
  UITextFormField* field = form->field("BarcodeField");
  struct Case {
    QString typed;
    std::optional<QString> error;
  };
  // The first twelve digits of 5012345678901, weighted 1 and 3 in turn, add up to 90, so the check
  // digit is 0 and the final 1 is wrong. With 0 at the end the code passes, and the error of the
  // case before must go away.
  const Case cases[] = {
      {"", "Field cannot be empty"},
      {"5012345678901", "Barcode 5012345678901 is not a valid GTIN: the check digit should be 0"},
      {"50123456789", "Barcode 50123456789 is not a valid GTIN: it has 11 digits, where a GTIN has 8, 12, 13 or 14"},
      {"5012345678900", std::nullopt},
  };
  for (const Case& c : cases) {
    field->setText(c.typed);
    form->addBarcodeButton()->click();
    EXPECT_EQ(field->errorText(), c.error) << c.typed.toStdString();
  }
  // Of the four attempts only the valid code reached the callback.
  EXPECT_EQ(added, QStringList{"5012345678900"});
  // A scanner's Enter adds the code too.
  field->setText("96385074");
  // An 8-digit code this time, which is a GTIN length as well: its weighted sum is 86, and the
  // final 4 brings it to 90.
  QTest::keyClick(field->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(added, (QStringList{"5012345678900", "96385074"}));
  if (const QString dir = qEnvironmentVariable("SELVARINEX_SCREENSHOT_DIR"); !dir.isEmpty()) {
    field->setText("5012345678901");
    // Brings up the error line for the picture without trying to add the code.
    field->validate();
    form->findChild<QScrollArea*>()->ensureWidgetVisible(field);
    QDir().mkpath(dir);
    for (const bool dark : {true, false}) {  // light last: the theme the other tests expect
      applyTheme(AppTheme::of(dark), false);
      form->grab().save(QDir(dir).filePath(dark ? "edit-stock-barcode-dark.png" : "edit-stock-barcode-light.png"));
    }
  }

  inputs.stock.product->barcodes = {"6001000000018"};
  // The button depends on both the product and the callback, so each condition is removed in turn,
  // with a new form for each.
  EXPECT_EQ(put(new EditStockCard(inputs))->addBarcodeButton(), nullptr);  // it has one already
  inputs.stock.product->barcodes.clear();
  inputs.onAddBarcode = {};
  EXPECT_EQ(put(new EditStockCard(inputs))->addBarcodeButton(), nullptr);  // nobody to send it to
}

TEST_F(StockScreenTest, StrengthSuggestionsContainTheTypedText) {
  EditStockCardInputs inputs;
  inputs.stock.id = 1;
  inputs.strengths = QStringList{"250 MG", "500 MG", "5 ML"};
  auto* form = put(new EditStockCard(inputs));
  // Case is ignored and the text may stand anywhere, so "5" finds "250 MG" as well as "5 ML".
  EXPECT_EQ(form->strengthSuggestions("mg"), (QStringList{"250 MG", "500 MG"}));
  EXPECT_EQ(form->strengthSuggestions("5"), (QStringList{"250 MG", "500 MG", "5 ML"}));
  EXPECT_FALSE(form->field("StrengthField")->isEnabled());
}

TEST_F(StockScreenTest, DiscountNeedsAnAmount) {
  auto* add = put(new EditStockDiscount(line(1, "A"), {}));
  EXPECT_EQ(add->mainButton()->text(), "Add");
  // Without an amount there is nothing to add, so the button waits for the first input.
  EXPECT_FALSE(add->mainButton()->isEnabled());
  QTest::keyClicks(add->amountField()->lineEdit(), "20");
  EXPECT_TRUE(add->mainButton()->isEnabled());
  // An amount of 0.0 counts as an existing discount; only a missing one makes the button say
  // "Add".
  auto* update = put(new EditStockDiscount(line(1, "A", [](StockData& s) { s.promotionAmt = 0.0; }), {}));
  EXPECT_EQ(update->mainButton()->text(), "Update");
  EXPECT_EQ(update->amountField()->text(), "0.0");
}

TEST_F(StockScreenTest, DetailRows) {
  UIStockDetailInputs inputs;
  inputs.stock = line(1, " Amoxil ", [](StockData& s) {
    s.taxRate = 16.0;
    s.isTaxable = false;
    s.promotionAmt = 0.0;
  });
  auto* detail = put(new UIStockDetail(inputs));
  // The tax row is left out because the line is not taxable, even though a rate is set. The zero
  // discount is still listed.
  EXPECT_EQ(detail->propertyRows(),
            (QStringList{"Available Qnty  :  10", "Discount  :  0.0", "Selling Price  :  Ksh 500.00"}));
  EXPECT_EQ(detail->discountButton()->text(), "Update discount");
  inputs.stock.promotion = true;
  inputs.stock.promotionAmt = 20.0;
  inputs.stock.isTaxable = true;
  detail->setInputs(inputs);
  EXPECT_TRUE(detail->propertyRows().contains("Tax rate  :  16.0"));
  // With the promotion on, the last row holds both prices: the full 500.00 and the 480.00 left
  // after taking off 20.
  EXPECT_EQ(detail->propertyRows().last(), "Selling Price : Ksh 500.00 480.00");
}

class AddStockFlowTest : public StockScreenTest {
 protected:
  AddStockFlowTest() {
    for (int i = 1; i <= 3; ++i) {
      ProductData p;
      p.id = i;
      p.name = QStringLiteral("Product %1").arg(i);
      p.strength = {"500 MG"};
      products << p;
    }
    // Each confirmed batch is appended to `sent` as one list, so its size is the number of calls
    // and not of lines.
    screen = put(new UIAddStock({products, [this](const StockList& lines) { sent << lines; }, {}}));
  }

  // Opens the form for product `index` and fills it with `quantity`.
  void enter(int index, const QString& quantity) {
    screen->onTapStock(products[index]);
    auto* form = dialogContent<EditStockCard>();
    ASSERT_NE(form, nullptr);
    // Gives every number field a valid value, because an empty one would fail the form's checks
    // and keep it open. The quantity is then overwritten with the one the test asks for.
    for (const char* name : {"QuantityField", "MinQuantityField", "DesiredQuantityField", "NotifyPeriodField",
                             "CostPriceField", "SellingPriceField"})
      form->field(name)->setText("1");
    form->field("QuantityField")->setText(quantity);
    form->field("ExpiryField")->setText("2026-01-31");
    QTest::mouseClick(form->mainButton(), Qt::LeftButton);
    // Lets the form close, so that the next search for a dialog does not meet it again.
    QCoreApplication::processEvents();
  }

  ProductList products;
  QList<StockList> sent;
  UIAddStock* screen;
};

TEST_F(AddStockFlowTest, OneLinePerProductReplacedOrRemoved) {
  screen->onTapStock(products[0]);
  auto* empty = dialogContent<EditStockCard>();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->mainButton()->text(), "Add");
  QTest::mouseClick(empty->mainButton(), Qt::LeftButton);  // checks fail: the form stays
  // The same pointer shows that the form stayed open and was not closed and replaced by a new one.
  EXPECT_EQ(dialogContent<EditStockCard>(), empty);
  EXPECT_EQ(empty->field("QuantityField")->errorText(), "Field cannot be empty");
  // The refused form has to go first, or enter() below could fill this one.
  dismissAllDialogs(&window);
  QCoreApplication::processEvents();

  enter(0, "5");
  EXPECT_EQ(screen->pending().size(), 1);
  EXPECT_TRUE(screen->model()->data(screen->model()->index(0), TileSelectedRole).toBool());
  EXPECT_EQ(screen->addButton()->text(), "Add 1");
  EXPECT_TRUE(screen->addButton()->isVisibleTo(screen));
  // The tax switch was left alone, so the line says not taxable and carries no rate.
  EXPECT_EQ(screen->pending()[0].isTaxable, false);
  EXPECT_EQ(screen->pending()[0].taxRate, std::nullopt);

  enter(0, "9");
  // Entering the same product again replaces its line: 9 units, not 5 and 9 together and not two
  // lines.
  ASSERT_EQ(screen->pending().size(), 1);
  EXPECT_EQ(screen->pending()[0].quantity, 9);

  screen->onTapStock(products[0]);
  auto* again = dialogContent<EditStockCard>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->mainButton()->text(), "Update");
  // Removing is offered on a product that already has a line. It must clear the pending line, the
  // tile's mark and the add button together.
  QTest::mouseClick(again->removeButton(), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(screen->pending().isEmpty());
  EXPECT_FALSE(screen->addButton()->isVisibleTo(screen));
  EXPECT_FALSE(screen->model()->data(screen->model()->index(0), TileSelectedRole).toBool());
}

TEST_F(AddStockFlowTest, ConfirmSendsThePendingLinesOnceInOrder) {
  // Index 2 is the product with id 3. Entering it before index 0 makes the order of entry differ
  // from the product order, which the cards and the sent list must follow.
  enter(2, "3");
  enter(0, "4");
  screen->openConfirmation();
  auto* confirm = dialogContent<CornfirmAddingStock>();
  ASSERT_NE(confirm, nullptr);
  ASSERT_EQ(confirm->cardTexts().size(), 2);
  EXPECT_EQ(confirm->cardTexts()[0], (QStringList{"Product 3", "Quantity : 3"}));
  confirm->confirm();
  QCoreApplication::processEvents();
  ASSERT_EQ(sent.size(), 1);
  ASSERT_EQ(sent[0].size(), 2);
  // At this stage a line carries the id of its product, so the batch reads 3 and then 1.
  EXPECT_EQ(sent[0][0].id, 3);
  EXPECT_EQ(sent[0][1].id, 1);
}

TEST_F(AddStockFlowTest, DeletingTheLastCardClosesAndSendsNothing) {
  enter(1, "2");
  screen->openConfirmation();
  auto* confirm = dialogContent<CornfirmAddingStock>();
  ASSERT_NE(confirm, nullptr);
  // Deleting a card also removes the line from the screen's pending ones. As it was the last, the
  // dialog closes by itself, and that must not count as a confirmation.
  confirm->onDelete(products[1]);
  QCoreApplication::processEvents();
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_TRUE(screen->pending().isEmpty());
  EXPECT_EQ(dialogContent<CornfirmAddingStock>(), nullptr);
}

}  // namespace

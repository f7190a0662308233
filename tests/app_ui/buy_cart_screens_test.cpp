/*
 * Follows the cart from one line to a confirmed order: the card reports the quantity wanted, the
 * checkout screen shows the sums, and the delivery dialog collects payment, slot and date. The
 * card and the screen change nothing themselves; they report through callbacks and show what their
 * inputs say. Dialogs open inside the test window and are found there by type, after pending
 * events have been handled. A fixed clock makes the dates exact.
 */
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/buy_ui/add_buy_product_quantity.h"
#include "app_ui/src/sreens/buy_ui/cart_card.h"
#include "app_ui/src/sreens/buy_ui/pick_delivery.h"
#include "app_ui/src/sreens/buy_ui/ui_buy_checkout.h"
#include "platform/clock.h"
#include "platform/testing/await_task.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using platform::testing::drainEvents;

namespace {

DistributorProduct cartLine(qint64 id, double price, qint64 units, std::optional<double> tax = std::nullopt) {
  DistributorProduct line;
  line.productId = id;
  line.name = QStringLiteral("  Amoxil %1  ").arg(id);
  line.price = price;
  line.quantity = 2;  // fewer than some lines order: the cart does not check the stock
  line.cartQuantity = units;
  line.taxAmount = tax;
  return line;
}

class BuyCartScreensTest : public ::testing::Test {
 protected:
  BuyCartScreensTest() {
    window.resize(700, 800);
    window.show();
  }

  template <class Content>
  Content* openDialog() {
    // Pending events come first, so that a dialog just opened is there and one just closed is
    // gone. Null then means that none is open.
    drainEvents();
    return window.findChild<Content*>();
  }

  QWidget window;
  // It is not passed to any widget, yet the dialogs take 5 March 2025 as today: it works by
  // existing, so it must be alive before a dialog asks for the date.
  platform::FixedClock clock{QDateTime(QDate(2025, 3, 5), QTime(9, 30))};
};

TEST_F(BuyCartScreensTest, CardShowsPlainAmountsAndReportsEveryControl) {
  std::vector<qint64> reported;
  auto* card = new CartCard(cartLine(30, 100.0, 3, 16.0), [&](qint64 q) { reported.push_back(q); }, &window);
  card->show();
  EXPECT_EQ(card->findChild<QLabel*>("CartCardName")->text(), "Amoxil 30");
  // The card writes amounts with at least one decimal and no thousands format. Its total is 100.0
  // x 3 = 300.0; the line's tax of 16.0 is not part of it.
  EXPECT_EQ(card->itemPrice()->text(), "Item price : KSh 100.0");
  EXPECT_EQ(card->lineTotal()->text(), "Total : KSh 300.0");
  EXPECT_EQ(card->quantityBox()->text(), "3");

  QTest::mouseClick(card->minusButton(), Qt::LeftButton);
  QTest::mouseClick(card->plusButton(), Qt::LeftButton);  // past the 2 available: still reported
  QTest::mouseClick(card->deleteButton(), Qt::LeftButton);
  // The card keeps its quantity until it is given another: starting from 3, minus reports 2 and
  // the plus after it reports 4, not 3. Delete is reported as a quantity of 0.
  EXPECT_EQ(reported, (std::vector<qint64>{2, 4, 0}));
}

TEST_F(BuyCartScreensTest, MinusIsOffAtOneUnitWhileDeleteStillWorks) {
  std::vector<qint64> reported;
  auto* card = new CartCard(cartLine(30, 149.5, 1), [&](qint64 q) { reported.push_back(q); }, &window);
  card->show();
  // One less would be 0, which is what the delete button reports.
  EXPECT_FALSE(card->minusButton()->isEnabled());
  EXPECT_EQ(card->lineTotal()->text(), "Total : KSh 149.5");
  QTest::mouseClick(card->deleteButton(), Qt::LeftButton);
  EXPECT_EQ(reported, std::vector<qint64>{0});
}

TEST_F(BuyCartScreensTest, QuantityBoxAsksAndReportsWhatIsTyped) {
  std::vector<qint64> reported;
  auto* card = new CartCard(cartLine(30, 100.0, 3), [&](qint64 q) { reported.push_back(q); }, &window);
  card->show();
  QTest::mouseClick(card->quantityBox(), Qt::LeftButton);
  auto* dialog = openDialog<AddBuyProductQuantity>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->quantityField()->text(), "3");

  dialog->quantityField()->setText(QString());
  QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
  ASSERT_EQ(openDialog<AddBuyProductQuantity>(), dialog);  // nothing typed: the dialog stays
  EXPECT_TRUE(reported.empty());

  // Zero is an answer, unlike an empty field: it closes the dialog and is reported, with the same
  // meaning as delete.
  dialog->quantityField()->setText(QStringLiteral("0"));
  QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
  EXPECT_EQ(openDialog<AddBuyProductQuantity>(), nullptr);
  EXPECT_EQ(reported, std::vector<qint64>{0});
}

TEST_F(BuyCartScreensTest, CartShowsSellerCardsAndSumsAndHidesThemWhenEmpty) {
  auto* screen = new UIBuyCheckout({}, &window);
  screen->resize(window.size());
  screen->show();
  Distributor seller;
  seller.id = 7;
  seller.businessName = QStringLiteral("Dawa Distributors");
  // The lines add up to 3 x 100.0 + 50.0 = 350.0, but the subtotal given is 1234.5: the screen
  // must show the sums it receives and not work them out from the cards. Only the total is added
  // up here, 1234.5 + 48.0 = 1282.5.
  screen->setInputs({.cart = {cartLine(30, 100.0, 3, 16.0), cartLine(10, 50.0, 1)},
                     .distributor = seller,
                     .subtotal = 1234.5,
                     .tax = 48.0});
  EXPECT_EQ(screen->findChild<QLabel*>("CartSellerName")->text(), "Dawa Distributors");
  EXPECT_EQ(screen->findChild<QLabel*>("CartSellerAddress")->text(), "");
  ASSERT_EQ(screen->cards().size(), 2);
  EXPECT_EQ(screen->cards()[0]->line().productId, 30);  // cart order
  EXPECT_EQ(screen->subtotalText()->text(), "Ksh 1,234.50");
  EXPECT_EQ(screen->taxText()->text(), "Ksh 48.00");
  EXPECT_EQ(screen->totalText()->text(), "Ksh 1,282.50");
  EXPECT_TRUE(screen->bottomPanel()->isVisible());
  EXPECT_TRUE(screen->checkOutButton()->isEnabled());

  // The seller is still given, so it is the empty cart that hides the seller block and the bottom
  // panel.
  screen->setInputs({.distributor = seller});
  // Removed cards may still wait for their deletion, so events are handled before the window is
  // searched for them.
  drainEvents();
  EXPECT_TRUE(screen->cards().isEmpty());
  EXPECT_TRUE(window.findChildren<CartCard*>().isEmpty());
  EXPECT_FALSE(screen->bottomPanel()->isVisible());
  EXPECT_FALSE(screen->findChild<QWidget*>("CartSeller")->isVisible());
}

TEST_F(BuyCartScreensTest, CheckOutTellsTheStartAndHandsOnTheConfirmedDetails) {
  int started = 0;
  std::vector<PurchaseDetails> placed;
  auto* screen = new UIBuyCheckout({.onCheckoutStarted = [&] { ++started; },
                                    .onCheckout = [&](const PurchaseDetails& d) { placed.push_back(d); }},
                                   &window);
  screen->show();
  screen->setInputs({.cart = {cartLine(30, 100.0, 3, 16.0)}, .subtotal = 300.0, .tax = 48.0});

  QTest::mouseClick(screen->checkOutButton(), Qt::LeftButton);
  auto* confirm = openDialog<PickDelivery>();
  ASSERT_NE(confirm, nullptr);
  // The start is reported when the dialog opens, before anything is confirmed. The dismissed
  // attempt therefore counts as well, which makes two by the end.
  EXPECT_EQ(started, 1);
  // 300.0 + 48.0, written with one decimal here, while the checkout screen uses two and a
  // thousands separator.
  EXPECT_EQ(confirm->findChild<QLabel*>("PickDeliveryTotal")->text(), "Ksh 348.0");
  dismissAllDialogs(&window);  // dismissed: nothing is placed
  EXPECT_EQ(openDialog<PickDelivery>(), nullptr);
  EXPECT_TRUE(placed.empty());

  QTest::mouseClick(screen->checkOutButton(), Qt::LeftButton);
  QTest::mouseClick(openDialog<PickDelivery>()->placeOrderButton(), Qt::LeftButton);
  drainEvents();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].total, 348.0);
  EXPECT_EQ(started, 2);
}

TEST_F(BuyCartScreensTest, ConfirmationStartsFromMpesaMorningTodayAndTakesTheChoices) {
  struct Case {
    const char* what;
    std::function<void(PickDelivery*)> act;
    PurchaseDetails expected;
  };
  // The pay-on-delivery box starts in the state that gives MPESA; one click switches to CEDIT and
  // a second one back. The date has no leading zeros, 2025-3-5, unlike the long form on the
  // button.
  const Case cases[] = {
      {"untouched", [](PickDelivery*) {}, {"MPESA", "MORNING", "2025-3-5", 398.0}},
      {"not on delivery", [](PickDelivery* d) { QTest::mouseClick(d->payOnDelivery(), Qt::LeftButton); },
       {"CEDIT", "MORNING", "2025-3-5", 398.0}},
      {"mid day", [](PickDelivery* d) { QTest::mouseClick(d->slotButton("MID DAY"), Qt::LeftButton); },
       {"MPESA", "MID DAY", "2025-3-5", 398.0}},
      {"afternoon, ticked twice",
       [](PickDelivery* d) {
         QTest::mouseClick(d->slotButton("AFTERNOON"), Qt::LeftButton);
         QTest::mouseClick(d->payOnDelivery(), Qt::LeftButton);
         QTest::mouseClick(d->payOnDelivery(), Qt::LeftButton);
       },
       {"MPESA", "AFTERNOON", "2025-3-5", 398.0}},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, so that no choice carries over to the next.
    PickDelivery dialog(398.0);
    EXPECT_EQ(dialog.findChild<QLabel*>("PickDeliveryTotal")->text(), "Ksh 398.0");
    EXPECT_EQ(dialog.dateButton()->text(), "Wednesday, March 5, 2025");
    c.act(&dialog);
    const PurchaseDetails got = dialog.details();
    EXPECT_EQ(got.paymentMethod, c.expected.paymentMethod) << c.what;
    EXPECT_EQ(got.slot, c.expected.slot) << c.what;
    EXPECT_EQ(got.date, c.expected.date) << c.what;
    EXPECT_EQ(got.total, c.expected.total) << c.what;
    // Adding up the three flags proves that the slots exclude each other: the sum must be 1
    // whichever was clicked.
    int checked = 0;
    for (const char* slot : {"MORNING", "MID DAY", "AFTERNOON"}) checked += dialog.slotButton(slot)->isChecked();
    EXPECT_EQ(checked, 1) << c.what;
  }
}

TEST_F(BuyCartScreensTest, DatePickerSpansTodayTo300DaysAndAPickReplacesTheDate) {
  auto* dialog = new PickDelivery(10.0, &window);
  dialog->show();
  QTest::mouseClick(dialog->dateButton(), Qt::LeftButton);
  auto* calendar = openDialog<QCalendarWidget>();
  ASSERT_NE(calendar, nullptr);
  // The calendar opens with the day two days ahead selected, although the dialog itself starts
  // from today. The last day is 5 March plus 300 days: day 64 + 300 = day 364 of 2025, which is 30
  // December.
  EXPECT_EQ(calendar->minimumDate(), QDate(2025, 3, 5));
  EXPECT_EQ(calendar->selectedDate(), QDate(2025, 3, 7));
  EXPECT_EQ(calendar->maximumDate(), QDate(2025, 12, 30));

  // The signal is sent directly, which saves finding the pixel of a day's cell.
  emit calendar->clicked(QDate(2025, 4, 9));
  drainEvents();
  EXPECT_EQ(dialog->details().date, "2025-4-9");
  EXPECT_EQ(dialog->dateButton()->text(), "Wednesday, April 9, 2025");

  QTest::mouseClick(dialog->dateButton(), Qt::LeftButton);
  ASSERT_NE(openDialog<QCalendarWidget>(), nullptr);
  // PickDelivery was placed straight into the window and not opened as a dialog, so this closes
  // the calendar and leaves `dialog` usable below.
  dismissAllDialogs(&window);  // cancelled: the date stays
  drainEvents();
  EXPECT_EQ(dialog->details().date, "2025-4-9");
}

}  // namespace

/*
 * Plays the counter on the point-of-sale page: filling the cart, editing lines and discount,
 * paying, reading the history and selling while the backend is out of reach. The fixture signs in,
 * opens the page and answers its stock and sales fetches. The cart lives in the stock notifier's
 * state, which the widgets and dialogs work on and which tests also change and read directly. A
 * sale runs as: fill the cart, choose a method with payWith(), settle "/pos/place", then compare
 * state, toast and tab. The last suite leaves the first fetches open, so that it can fail them
 * itself.
 */
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/pos/service/pos_service.h"
#include "app/modules/pos/view/pos_page.h"
#include "app/modules/stock_management/model/stock_request_bodies.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/sreens/pos_ui/pos_checkout_dialogs.h"
#include "app_ui/src/sreens/pos_ui/pos_product_card.h"
#include "app_ui/src/sreens/pos_ui/pos_products_model.h"
#include "app_ui/src/sreens/pos_ui/ui_pos.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_checkout.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_history.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_products.h"
#include "platform/clock.h"
#include "session_fixture.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

using platform::testing::awaitTask;
using namespace session_testing;

namespace {

// The amounts in the tests follow from these lines: Panadol Extra has 40 units at 50.0, and Amoxil
// has none, for the cases where nothing can be sold.
const QByteArray kStock = R"([
  {"id": 5, "quantity": 40, "selling_price": 50.0, "promotion": false,
   "product": {"id": 300, "name": "Panadol Extra", "brand": "GSK", "strength": ["500mg"]}},
  {"id": 6, "quantity": 0, "selling_price": 120.0,
   "product": {"id": 301, "name": "Amoxil", "brand": "Beecham", "strength": []}}
])";

class PosPageTest : public SessionTest {
 protected:
  void SetUp() override {
    openSignedIn();
    answer("/stock", kStock);
    answer("/pos", "[]");
  }

  // Signs in and opens the page; its first fetches are still unanswered.
  void openSignedIn() {
    // The login is started, answered and only then awaited; awaited first, it would wait for an
    // answer that nobody gives.
    auto task = container().read(authenticationServiceProvider)->newLogin(kEmail, kPassword);
    http->respondLast(200, bytes(signInAnswer()));
    awaitTask(std::move(task));
    // Lets whatever the sign-in set off settle before the page is built on top of it.
    platform::testing::drainEvents();

    page = std::make_unique<PosPage>(container(), [] {}, [this](qint64 id) { opened << id; });
    page->resize(900, 700);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  }

  // Counts the sales that were sent and not yet answered. The request list keeps the answered ones
  // too, so the path alone is not enough.
  int pendingSales() const {
    int pending = 0;
    for (int i = 0; i < int(http->requests().size()); ++i)
      pending += http->isPending(i) && http->requests()[i].url.path().endsWith("/pos/place");
    return pending;
  }

  std::shared_ptr<StockManageMentNotifier> stock() { return container().read(stockManageMentServiceProvider); }

  // Set SELVARINEX_SCREENSHOT_DIR to keep a picture of the page as it stands, for a look.
  void keepPicture(const QString& name) const {
    const QString dir = qEnvironmentVariable("SELVARINEX_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    // Grabs the whole window, because toasts and dialogs are children of the window and not of the
    // page.
    page->window()->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
  }

  std::optional<QString> toast() const {
    // Without this, a toast that has been closed but not yet deleted would still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = page->window()->findChild<QLabel*>("ToastText");
    if (!text) return std::nullopt;
    return text->text();
  }

  // Clicks the card button of the products grid's row.
  void pressCardButton(int row) {
    QListView* grid = page->products()->grid();
    const QRect card = grid->visualRect(grid->model()->index(row, 0));
    // The click is aimed at the rectangle buttonRect() gives for the card and goes to the
    // viewport, whose coordinates visualRect() uses. A change to the card's layout therefore has
    // to go through buttonRect() for this helper to keep hitting.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, PosProductCard::buttonRect(card).center());
    platform::testing::drainEvents();
  }

  template <class Content>
  Content* dialog() {
    // Finds the open dialog by the type of its content, or returns null. Events are drained first
    // so that dialogs finish opening or closing; the deferred deletions come after, or a closed
    // dialog of the same type could be returned.
    platform::testing::drainEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // dialogs closed before
    return page->window()->findChild<Content*>();
  }

  // Opens a new dialog on each call, so it can be used in a loop. It does not check whether the
  // value was accepted; the caller reads that from posDiscount or the toast.
  void setDiscount(const QString& typed) {
    page->checkout()->editDiscount();
    auto* content = dialog<EditDiscountCheckout>();
    ASSERT_NE(content, nullptr);
    content->discountField()->setText(typed);
    QTest::mouseClick(content->findChild<QPushButton*>("EditDiscountUpdate"), Qt::LeftButton);
    platform::testing::drainEvents();
  }

  // Pressing the chip both records the method and places the sale, so this returns with the sale
  // request sent and still unanswered. `method` is the end of the chip's object name, as in
  // "PaymentChip_CASH".
  void payWith(const char* method) {
    page->checkout()->continueToPayment();
    auto* content = dialog<SelectPaymentType>();
    ASSERT_NE(content, nullptr);
    QTest::mouseClick(content->findChild<QPushButton*>(QStringLiteral("PaymentChip_") + method), Qt::LeftButton);
    platform::testing::drainEvents();
  }

  // The ids are in cart order, top line first, so tests can check the order as well as the
  // contents.
  QList<qint64> cartIds() {
    QList<qint64> ids;
    for (const StockData& line : stock()->state().posCart) ids << line.id.value_or(-1);
    return ids;
  }

  QList<qint64> opened;
  std::unique_ptr<PosPage> page;
};

TEST_F(PosPageTest, CardsAddToTheCartAndTheCheckoutTabCountsIt) {
  EXPECT_TRUE(page->screen()->badge()->isHidden());
  ASSERT_EQ(page->products()->grid()->model()->rowCount(), 2);

  pressCardButton(1);  // no units: the button does nothing
  EXPECT_TRUE(cartIds().isEmpty());
  pressCardButton(0);
  EXPECT_EQ(cartIds(), QList<qint64>{5});
  // One press puts one unit into the cart, not the 40 that the stock line holds.
  EXPECT_EQ(stock()->state().posCart[0].quantity, 1);
  EXPECT_TRUE(page->screen()->badge()->isVisible());
  EXPECT_EQ(page->screen()->badge()->text(), "1");
  EXPECT_TRUE(page->products()->model()->index(0).data(PosProductsModel::InCartRole).toBool());

  pressCardButton(0);  // now "Remove"
  EXPECT_TRUE(cartIds().isEmpty());
  EXPECT_TRUE(page->screen()->badge()->isHidden());
}

TEST_F(PosPageTest, ARefusedSaleChangesNothingAndASuccessfulOneKeepsDiscountAndMethod) {
  // Here copyWith(2) sets the units: 2 * 50.0 = 100.0, and the discount of 20 leaves the 80.00
  // checked below.
  stock()->addToPosCart(stock()->state().allStockData.dataOrNull()->at(0).copyWith(2));
  setDiscount("20");
  EXPECT_EQ(page->checkout()->discount()->text(), "Ksh 20.0");
  EXPECT_EQ(page->checkout()->total()->text(), "Ksh 80.00");
  page->screen()->setCurrentTab(UIPos::checkout);

  payWith("CASH");  // refused: the backend's reason follows the failure
  ASSERT_EQ(pendingSales(), 1);
  // While the sale is unanswered the overlay covers the page; it has to be gone after the refusal
  // too.
  EXPECT_EQ(openLoadingCount(page.get()), 1);
  const Json body = Json::parse(http->lastRequest().body.toStdString());
  EXPECT_EQ(body["payment_method"], "CASH");
  // Compares the written form, so the amount has to go out as the decimal 80.0 and not as the
  // integer 80.
  EXPECT_EQ(body["payment_amount"].dump(), "80.0");
  answer("/pos/place", R"({"message":"Only 1 of Panadol Extra left"})", 400);
  EXPECT_EQ(toast(), QString("FAILED\nOnly 1 of Panadol Extra left"));
  keepPicture(QStringLiteral("pos_refused_sale"));
  EXPECT_EQ(openLoadingCount(page.get()), 0);
  // Cart, discount, method and tab all stay as they were, so the sale can be tried again without
  // entering anything anew.
  EXPECT_EQ(cartIds(), QList<qint64>{5});
  EXPECT_EQ(stock()->state().posDiscount, 20.0);
  EXPECT_EQ(stock()->state().paymentType, "CASH");
  EXPECT_EQ(page->screen()->currentTab(), UIPos::checkout);
  EXPECT_TRUE(page->screen()->waitingToSync()->isHidden());  // a refused sale does not wait

  // The page already fetched "/pos" when it opened. Searching from here on keeps that first fetch
  // from passing for the one after the sale.
  const int requestsBefore = int(http->requests().size());
  payWith("MPESA");
  answer("/pos/place", R"({"message":"Sold","id":1})");
  EXPECT_EQ(toast(), QString("SOLD SUCCESFULLY"));
  EXPECT_TRUE(cartIds().isEmpty());
  EXPECT_EQ(stock()->state().posDiscount, 20.0);
  EXPECT_EQ(stock()->state().paymentType, "MPESA");
  EXPECT_EQ(page->screen()->currentTab(), UIPos::products);
  // The history fetches again after the sale.
  bool historyAsked = false;
  for (int i = requestsBefore; i < int(http->requests().size()); ++i)
    historyAsked |= http->requests()[i].url.toString().toUtf8() == backend("/pos");
  EXPECT_TRUE(historyAsked);
}

TEST_F(PosPageTest, AfterASaleTheGridShowsWhatIsLeftAndTheCartFollowsTheList) {
  // A copy, so the lines stay usable when a later answer replaces the list.
  const StockList lines = *stock()->state().allStockData.dataOrNull();
  stock()->addToPosCart(lines[0].copyWith(3));
  payWith("CASH");
  answer("/pos/place", R"({"message":"Sold","id":1})");
  // The sale sets off a new stock fetch, which this answers. The grid takes the count from it: 40
  // less the 3 sold is 37.
  answer("/stock", R"([{"id": 5, "quantity": 37, "selling_price": 50.0, "promotion": false,
                        "product": {"id": 300, "name": "Panadol Extra", "brand": "GSK", "strength": ["500mg"]}},
                       {"id": 6, "quantity": 0, "selling_price": 120.0,
                        "product": {"id": 301, "name": "Amoxil", "brand": "Beecham", "strength": []}}])");
  EXPECT_EQ(page->products()->model()->line(0).quantity, 37);

  // Puts the product back into the cart so that the next list, which no longer has it, must take
  // it out and name it in the toast.
  stock()->addToPosCart(stock()->state().allStockData.dataOrNull()->at(0).copyWith(1));
  auto refresh = stock()->init();
  answer("/stock", R"([{"id": 6, "quantity": 0, "selling_price": 120.0,
                        "product": {"id": 301, "name": "Amoxil", "brand": "Beecham", "strength": []}}])");
  awaitTask(std::move(refresh));
  EXPECT_TRUE(cartIds().isEmpty());
  EXPECT_EQ(toast(), QString("Removed from the cart: Panadol Extra"));
}

TEST_F(PosPageTest, DismissingThePaymentMethodPlacesNoSale) {
  stock()->addToPosCart(stock()->state().allStockData.dataOrNull()->at(0));
  page->checkout()->continueToPayment();
  // Makes sure that the dialog was open, as otherwise the checks after dismissing would pass
  // without testing anything.
  ASSERT_NE(dialog<SelectPaymentType>(), nullptr);
  dismissAllDialogs(page.get());
  platform::testing::drainEvents();
  EXPECT_EQ(pendingSales(), 0);
  EXPECT_EQ(stock()->state().paymentType, "");
}

TEST_F(PosPageTest, OnlyADiscountWithinTheSubtotalIsKept) {
  stock()->addToPosCart(stock()->state().allStockData.dataOrNull()->at(0).copyWith(1));  // 50.0
  // The subtotal is 50.0. A discount equal to it is still allowed and a cent more is not. The
  // accepted 50 comes last, so the total after the loop is 50.00 - 50.00 = 0.00.
  const struct {
    const char* typed;
    double kept;
    std::optional<QString> message;
  } cases[] = {
      {"50.01", 0.0, kDiscountAboveTotal},
      {"-5", 0.0, std::nullopt},   // the field takes no sign
      {"abc", 0.0, std::nullopt},  // nor letters
      {"50", 50.0, std::nullopt},
  };
  for (const auto& c : cases) {
    setDiscount(c.typed);
    EXPECT_EQ(stock()->state().posDiscount, c.kept) << c.typed;
    // Rows without a message leave the toast unchecked, because the one from the first row may
    // still be showing.
    if (c.message) {
      EXPECT_EQ(toast(), c.message) << c.typed;
    }
  }
  EXPECT_EQ(page->checkout()->total()->text(), "Ksh 0.00");
}

TEST_F(PosPageTest, QuantityEditsMoveTheLineToTheTop) {
  const StockList lines = *stock()->state().allStockData.dataOrNull();
  stock()->addToPosCart(lines[0].copyWith(1));
  // The Amoxil line has no units in stock, so it gets one by hand to serve as the second line of
  // the cart.
  StockData other = lines[1];
  other.quantity = 1;
  stock()->addToPosCart(other);
  // A newly added line goes to the top, so 6 stands before 5, and the line edited next is the
  // lower one.
  ASSERT_EQ(cartIds(), (QList<qint64>{6, 5}));

  page->checkout()->editLine(stock()->state().posCart[1]);
  auto* content = dialog<EditStockCheckout>();
  ASSERT_NE(content, nullptr);
  content->quantityField()->lineEdit()->clear();
  // Real key presses go through the field's input rules, which drop the "x" and leave "3".
  QTest::keyClicks(content->quantityField()->lineEdit(), "3x");
  EXPECT_EQ(content->quantityField()->text(), "3");
  QTest::mouseClick(content->findChild<QPushButton*>("EditStockUpdate"), Qt::LeftButton);
  platform::testing::drainEvents();
  EXPECT_EQ(cartIds(), (QList<qint64>{5, 6}));
  EXPECT_EQ(stock()->state().posCart[0].quantity, 3);
  auto* firstTotal = page->checkout()->findChild<QLabel*>("PosCartLineTotal");
  ASSERT_NE(firstTotal, nullptr);
  EXPECT_EQ(firstTotal->text(), "Ksh 150.00");
}

TEST_F(PosPageTest, SearchKeepsMatchingCardsUntilTheNextStockList) {
  // The text is in capitals and matches the brand "Beecham", not the name Amoxil: the search
  // ignores case and looks at brands too.
  page->products()->search()->lineEdit()->setText("BEECHAM");
  EXPECT_EQ(page->products()->model()->rowCount(), 1);
  page->products()->search()->lineEdit()->setText("nothing like it");
  EXPECT_EQ(page->products()->model()->rowCount(), 0);
  EXPECT_TRUE(page->products()->grid()->isVisible());  // an empty grid, not the no-stock box

  auto refresh = stock()->init();
  answer("/stock", kStock);
  awaitTask(std::move(refresh));
  // The new list shows both cards again although the text stays in the field, so after a refresh
  // the text no longer tells what the grid is filtered by.
  EXPECT_EQ(page->products()->model()->rowCount(), 2);
  EXPECT_EQ(page->products()->search()->text(), "nothing like it");
}

TEST_F(PosPageTest, TheHistoryShowsTodaysSalesFirst) {
  // Set before the answer arrives, so that 2 May 2024 counts as "Today" whenever the test is run.
  platform::FixedClock clock(QDateTime(QDate(2024, 5, 2), QTime(9, 0)));
  auto refresh = container().read(posServiceProvider)->init();
  answer("/pos", R"([{"id": 1, "order_date": "2024-05-01T23:30:00", "payment_status": "PAID"},
                     {"id": 2, "order_date": "2024-05-02T08:00:00", "payment_status": "paid"},
                     {"id": 3, "payment_status": "PAID"}])");
  awaitTask(std::move(refresh));
  QAbstractItemModel* rows = page->history()->list()->model();
  QStringList shown;
  for (int r = 0; r < rows->rowCount(); ++r) shown << rows->index(r, 0).data().toString();
  // Sale 2 is of the fixed day and comes first, and sale 1 of the evening before gets its full
  // date as a heading. Sale 3 has no order_date and is not listed. The status counts in either
  // case, as "paid" and "PAID" both appear.
  EXPECT_EQ(shown, (QStringList{"Today", "No: 2", "Wednesday, May 1, 2024", "No: 1"}));
}

// The backend out of reach: the sale is done at the counter, waits in the header and the history,
// lowers the grid's counts, and goes once the backend answers again.
TEST_F(PosPageTest, ASaleTheBackendCannotTakeIsSoldOfflineAndSyncsLater) {
  platform::FixedClock clock(QDateTime(QDate(2026, 12, 16), QTime(9, 14)));
  // Makes a sale and then fails its request at the socket. That differs from the 400 of a refused
  // sale: a refusal puts the cart back for another try, while a sale that did not reach the
  // backend counts as sold and is kept for later.
  const auto sellOffline = [&](qint64 units) {
    stock()->addToPosCart(stock()->state().allStockData.dataOrNull()->at(0).copyWith(units));
    payWith("CASH");
    for (int i = 0; i < int(http->requests().size()); ++i)  // whatever was sent finds no backend
      if (http->isPending(i) && http->requests()[i].url.path().endsWith("/pos/place")) http->failSocket(i);
    platform::testing::drainEvents();
  };
  sellOffline(3);
  EXPECT_EQ(toast(), QString("SOLD SUCCESFULLY\nsaved offline, will sync"));
  EXPECT_EQ(openLoadingCount(page.get()), 0);
  // At the counter the sale is finished, so the cart is emptied and the products tab returns, just
  // as after a sale the backend took.
  EXPECT_TRUE(cartIds().isEmpty());
  EXPECT_EQ(page->screen()->currentTab(), UIPos::products);
  EXPECT_EQ(page->screen()->waitingToSync()->text(), "1 sale waiting to sync");
  sellOffline(2);
  EXPECT_TRUE(page->screen()->waitingToSync()->isVisible());
  EXPECT_EQ(page->screen()->waitingToSync()->text(), "2 sales waiting to sync");
  EXPECT_EQ(page->products()->model()->line(0).quantity, 35);  // 40 on the last list, 5 sold since

  QAbstractItemModel* rows = page->history()->list()->model();
  QStringList shown;
  for (int r = 0; r < rows->rowCount(); ++r) shown << rows->index(r, 0).data().toString();
  // Sales that have not reached the backend are listed under "Today" without a number; "Not
  // synced" stands where "No: 2" would be.
  EXPECT_EQ(shown, (QStringList{"Today", "Not synced", "Not synced"}));
  page->screen()->setCurrentTab(UIPos::history);
  keepPicture(QStringLiteral("pos_history_not_synced"));

  // The backend answers a refresh again: the waiting sales go, oldest first, then stock and history.
  auto refresh = stock()->init();
  // A stock answer that arrives is the sign that the backend is back, and it starts the sending of
  // the waiting sales.
  answer("/stock", kStock);
  awaitTask(std::move(refresh));
  // Each answer settles one sale, so the header goes from 2 to 1 and is then hidden.
  answer("/pos/place", R"({"message":"Sold","id":8})");
  EXPECT_EQ(page->screen()->waitingToSync()->text(), "1 sale waiting to sync");
  answer("/pos/place", R"({"message":"Sold","id":9})");
  EXPECT_TRUE(page->screen()->waitingToSync()->isHidden());
  // With both sales through, stock and history are asked for again, as the counts and the "Not
  // synced" rows are out of date. An index of -1 would mean that no such request is pending.
  EXPECT_NE(pendingIndex("/stock"), -1);
  EXPECT_NE(pendingIndex("/pos"), -1);
}

// Replaces the parent's SetUp without calling it, so the stock and sales fetches are still open
// when a test starts.
class PosPageFetchTest : public PosPageTest {
 protected:
  void SetUp() override { openSignedIn(); }
};

TEST_F(PosPageFetchTest, AFailedFirstFetchOffersARetryOnItsTab) {
  // One tab of the page. `path` is answered twice, first with the failure and then, after the
  // retry, with `answerAfterRetry`.
  struct Case {
    const char* retry;
    QString path;
    QByteArray answerAfterRetry;
    std::function<QWidget*()> screen;
  };
  const Case cases[] = {
      {"RetryStock", "/stock", kStock, [&] { return static_cast<QWidget*>(page->products()); }},
      {"RetrySales", "/pos", "[]", [&] { return static_cast<QWidget*>(page->history()); }},
  };
  for (const Case& c : cases) {
    // Each screen sits in a stack that swaps it for the failure view, so the stack's current
    // widget tells which of the two is showing.
    auto* tab = qobject_cast<QStackedWidget*>(c.screen()->parentWidget());
    ASSERT_NE(tab, nullptr) << c.retry;
    answer(c.path, R"({"message":"down"})", 500);
    // Searched under the current widget only, so a retry button on a view that is not showing does
    // not count.
    auto* retry = tab->currentWidget()->findChild<QPushButton*>(c.retry);
    ASSERT_NE(retry, nullptr) << c.retry << ": no retry on the tab";
    if (c.screen() == page->history()) {
      page->screen()->setCurrentTab(UIPos::history);
      keepPicture(QStringLiteral("pos_history_failed"));
    }
    QTest::mouseClick(retry, Qt::LeftButton);
    answer(c.path, c.answerAfterRetry);
    // A good answer after the retry has to bring the screen itself back in place of the failure
    // view.
    EXPECT_EQ(tab->currentWidget(), c.screen()) << c.retry;
  }
}

}  // namespace

// A barcode scanner at the counter: a test types codes as a scanner does (keys a few ms apart, then
// Enter) and as a person does, with the scanner's clock moved by the test.

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/pos/view/pos_page.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/sreens/pos_ui/pos_barcode_scanner.h"
#include "app_ui/src/sreens/pos_ui/pos_products_model.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_products.h"
#include "session_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

using platform::testing::awaitTask;
using namespace session_testing;

namespace {

// Both products have a barcode, but Amoxil has no units, so a code that is found can still be
// refused.
const QByteArray kScannedStock = R"([
  {"id": 5, "quantity": 40, "selling_price": 50.0, "promotion": false,
   "product": {"id": 300, "name": "Panadol Extra", "brand": "GSK", "strength": [], "barcodes": ["6001000000018"]}},
  {"id": 6, "quantity": 0, "selling_price": 120.0,
   "product": {"id": 301, "name": "Amoxil", "brand": "Beecham", "strength": [], "barcodes": ["6001000000025"]}}
])";

// The scanner tells a scan from a person by the time between keys; these two gaps lie well apart
// on either side.
constexpr qint64 kScannerGapMs = 3;
constexpr qint64 kPersonGapMs = 180;

class PosBarcodeTest : public SessionTest {
 protected:
  void SetUp() override {
    auto task = container().read(authenticationServiceProvider)->newLogin(kEmail, kPassword);
    http->respondLast(200, bytes(signInAnswer()));
    awaitTask(std::move(task));
    platform::testing::drainEvents();
    page = std::make_unique<PosPage>(container(), [] {}, [](qint64) {});
    page->resize(900, 700);
    page->show();
    page->activateWindow();
    // Keys go to QApplication::focusWidget(), which is null while no window of the application is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    answer("/stock", kScannedStock);
    answer("/pos", "[]");
    // With the test's clock a slow machine cannot stretch a scan into hand typing, as only type()
    // moves `now`.
    page->products()->scanner()->setClock([this] { return now; });
  }

  // Types `keys` into the focused widget, one key every `gapMs`; '\n' is Enter.
  void type(const QString& keys, qint64 gapMs) {
    for (const QChar key : keys) {
      // The time moves before the key, so each key arrives with its full gap behind it. A 13-digit
      // code and Enter take 14 * 3 = 42 ms as a scan and 14 * 180 = 2520 ms by hand.
      now += gapMs;
      // Looked up again for each key, because handling one key may move the focus.
      QWidget* focused = QApplication::focusWidget();
      if (key == QLatin1Char('\n')) QTest::keyClick(focused, Qt::Key_Return);
      else QTest::keyClick(focused, key.toLatin1());
    }
    platform::testing::drainEvents();
  }

  QString toast() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = page->window()->findChild<QLabel*>("ToastText");
    return text ? text->text() : QString();
  }

  QList<std::pair<qint64, qint64>> cart() {
    QList<std::pair<qint64, qint64>> lines;  // id, units
    for (const StockData& line : container().read(stockManageMentServiceProvider)->state().posCart)
      lines.push_back({line.id.value_or(-1), line.quantity.value_or(-1)});
    return lines;
  }

  QLineEdit* searchField() const { return page->products()->search()->lineEdit(); }

  qint64 now = 1'000'000;
  std::unique_ptr<PosPage> page;
};

TEST_F(PosBarcodeTest, AScanWhileAnotherWidgetHasFocusSellsTheProductAndAnUnknownCodeSaysSo) {
  // The focus is on the grid and not in the search field, so the code has to be caught without a
  // text field receiving it.
  page->products()->grid()->setFocus();
  type("6001000000018\n", kScannerGapMs);
  EXPECT_EQ(cart(), (QList<std::pair<qint64, qint64>>{{5, 1}}));
  EXPECT_EQ(toast(), "Panadol Extra added (1 in the cart)");

  // Scanning the same code again raises the units of its line from 1 to 2 and adds no second line.
  type("6001000000018\n", kScannerGapMs);
  EXPECT_EQ(cart(), (QList<std::pair<qint64, qint64>>{{5, 2}}));
  EXPECT_EQ(toast(), "Panadol Extra added (2 in the cart)");

  type("5012345678900\n", kScannerGapMs);
  EXPECT_EQ(toast(), "No product with barcode 5012345678900");
  type("6001000000025\n", kScannerGapMs);
  EXPECT_EQ(toast(), "No Amoxil left in stock");
  // Neither the unknown code nor the product without units has touched the cart.
  EXPECT_EQ(cart(), (QList<std::pair<qint64, qint64>>{{5, 2}}));
}

TEST_F(PosBarcodeTest, InTheSearchFieldPeopleKeepTheirTypingAndAScanTakesBackOnlyItsOwn) {
  searchField()->setFocus();
  type("pan", kPersonGapMs);
  EXPECT_EQ(searchField()->text(), "pan");
  // The scan is typed straight after "pan" in the same field, so only its own digits may be
  // removed and the person's text has to remain.
  type("6001000000018\n", kScannerGapMs);
  EXPECT_EQ(searchField()->text(), "pan");  // the scan's digits are gone again
  EXPECT_EQ(cart(), (QList<std::pair<qint64, qint64>>{{5, 1}}));

  // A code typed by hand is a search until Enter confirms it.
  searchField()->clear();
  type("5012345678900", kPersonGapMs);
  EXPECT_EQ(searchField()->text(), "5012345678900");
  // The code matches nothing, so the text is left in the field, where the person can correct it.
  type("\n", kPersonGapMs);
  EXPECT_EQ(toast(), "No product with barcode 5012345678900");
  EXPECT_EQ(searchField()->text(), "5012345678900");

  // setText() sends no keys, so there is no typing rhythm to judge by and Enter alone decides. The
  // code is known this time: the product is sold and the field is cleared.
  searchField()->setText("6001000000018");  // pasted
  type("\n", kPersonGapMs);
  EXPECT_EQ(cart(), (QList<std::pair<qint64, qint64>>{{5, 2}}));
  EXPECT_EQ(searchField()->text(), "");
  // Clearing the field also lifts the search, so both products are back in the grid.
  EXPECT_EQ(page->products()->model()->rowCount(), 2);
}

}  // namespace

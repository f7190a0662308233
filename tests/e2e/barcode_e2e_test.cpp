// A scanner at the counter against the real backend: the cashier scans a demo pack, the product's line
// lands in the cart, and the sale goes through like any other.

#include "app/modules/pos/model/barcode_pick.h"
#include "app/modules/pos/view/pos_page.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app_ui/src/sreens/pos_ui/pos_barcode_scanner.h"
#include "app_ui/src/sreens/pos_ui/pos_checkout_dialogs.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_checkout.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_products.h"
#include "counter_e2e_fixture.h"
#include "platform/clock.h"
#include "platform/testing/await_task.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace {

using BarcodeEndToEnd = e2e::CounterEndToEnd;

TEST_F(BarcodeEndToEnd, AScannedDemoPackIsSoldAtTheCounter) {
  const auto counter = openCounterAsCashier();
  PosPage& page = *counter;
  page.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  ASSERT_TRUE(e2e::waitUntil([&] { return stock()->state().allStockData.hasData(); }));

  // A pack on the shelf: its product has a code and a line that can sell.
  const StockList shelf = *stock()->state().allStockData.dataOrNull();
  QString code;
  std::optional<StockData> expected;
  for (const StockData& line : shelf) {
    if (expected || !line.product || line.product->barcodes.isEmpty()) continue;
    const BarcodePick pick = pickForBarcode(line.product->barcodes.front(), shelf, {}, platform::Clock::now());
    if (pick.cartLine) code = line.product->barcodes.front(), expected = pick.cartLine;
  }
  ASSERT_TRUE(expected.has_value());

  qint64 now = 0;
  page.products()->scanner()->setClock([&now] { return now; });
  page.products()->grid()->setFocus();
  for (const QChar digit : code + QLatin1Char('\n')) {
    now += 4;  // a scanner's pace
    if (digit == QLatin1Char('\n')) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    else QTest::keyClick(QApplication::focusWidget(), digit.toLatin1());
  }
  platform::testing::drainEvents();
  ASSERT_EQ(stock()->state().posCart.size(), 1);
  EXPECT_EQ(stock()->state().posCart[0].id, expected->id);
  EXPECT_EQ(stock()->state().posCart[0].quantity, 1);

  payCashAndExpectSold(page);
  if (HasFatalFailure()) return;
  // The stock list fetches again by itself: one unit fewer on that line.
  const auto unitsOf = [&](const StockList& lines) {
    for (const StockData& line : lines)
      if (line.id == expected->id) return line.quantity.value_or(0);
    return qint64(-1);
  };
  EXPECT_TRUE(e2e::waitUntil(
      [&] { return unitsOf(*stock()->state().allStockData.dataOrNull()) == unitsOf(shelf) - 1; }));
}

}  // namespace

// The counter against the real backend: the cashier sells two products for cash from the point of
// sale page, finds the sale under "Today" and the units gone from the shelf; a sale of more than the
// shelf holds is refused with the number left.

#include "app/modules/pos/service/pos_service.h"
#include "app/modules/pos/view/pos_page.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app_ui/src/sreens/pos_ui/pos_checkout_dialogs.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_checkout.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_history.h"
#include "counter_e2e_fixture.h"
#include "platform/clock.h"
#include "platform/testing/await_task.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <map>
#include <optional>
#include <set>

using platform::testing::awaitTask;

namespace {

class PosEndToEnd : public e2e::CounterEndToEnd {
 protected:
  std::map<qint64, qint64> unitsOnShelf() {
    std::map<qint64, qint64> units;
    for (const StockData& line : *stock()->state().allStockData.dataOrNull()) units[*line.id] = line.quantity.value_or(0);
    return units;
  }
};

TEST_F(PosEndToEnd, TheCashierSellsTwoProductsForCashAndSeesTheSaleUnderToday) {
  // The demo shop keeps Nairobi time (three hours ahead of UTC all year); the counter's machine is in the
  // shop and its clock is right: the sale is dated by it, and "Today" is the shop's day.
  const platform::FixedClock shopClock(QDateTime::currentDateTimeUtc().toOffsetFromUtc(3 * 3600));

  const auto counter = openCounterAsCashier();
  PosPage& page = *counter;
  ASSERT_TRUE(e2e::waitUntil([&] { return stock()->state().allStockData.hasData() && sales()->state().sales.hasData(); }));
  const std::size_t salesBefore = sales()->state().sales.dataOrNull()->size();

  // Two sellable lines: a price, units on the shelf, no promotion to keep the sums plain.
  std::vector<StockData> chosen;
  for (const StockData& line : *stock()->state().allStockData.dataOrNull())
    if (chosen.size() < 2 && line.sellingPrice && line.quantity.value_or(0) >= 2 && !line.isOnPromotion())
      chosen.push_back(line);
  ASSERT_EQ(chosen.size(), 2u);
  const auto before = unitsOnShelf();
  for (const StockData& line : chosen) stock()->addToPosCart(line.copyWith(1));

  payCashAndExpectSold(page);
  if (HasFatalFailure()) return;

  // The history fetches again by itself; the new sale is the newest, under "Today".
  ASSERT_TRUE(e2e::waitUntil([&] {
    const SalesList* list = sales()->state().sales.dataOrNull();
    return list && list->size() >= salesBefore + 1;
  }));
  ASSERT_EQ(sales()->state().sales.dataOrNull()->size(), salesBefore + 1);
  const SoldSale& sale = sales()->state().sales.dataOrNull()->newest();
  EXPECT_EQ(sale.texts->paymentType, QString("CASH"));
  ASSERT_EQ(sale.lines.size(), 2u);
  std::set<qint64> soldLines;
  for (const auto& line : sale.lines) soldLines.insert(line.item->stockId.value_or(0));
  EXPECT_EQ(soldLines, (std::set<qint64>{*chosen[0].id, *chosen[1].id}));
  QAbstractItemModel* rows = page.history()->list()->model();
  ASSERT_GE(rows->rowCount(), 2);
  EXPECT_EQ(rows->index(0, 0).data().toString(), "Today");
  EXPECT_EQ(rows->index(1, 0).data().toString(), QStringLiteral("No: ") + QString::number(*sale.id));

  // The stock list fetches again by itself, so the grid shows what is left.
  EXPECT_TRUE(e2e::waitUntil([&] {
    const auto after = unitsOnShelf();
    for (const StockData& line : chosen)
      if (after.at(*line.id) != before.at(*line.id) - 1) return false;
    return true;
  }));
}

TEST_F(PosEndToEnd, ASaleOfMoreThanTheShelfHoldsSaysHowManyAreLeft) {
  const auto counter = openCounterAsCashier();
  PosPage& page = *counter;
  ASSERT_TRUE(e2e::waitUntil([&] { return stock()->state().allStockData.hasData(); }));
  std::optional<StockData> chosen;
  for (const StockData& line : *stock()->state().allStockData.dataOrNull())
    if (!chosen && line.sellingPrice && line.quantity.value_or(0) >= 1 && !line.productName().isEmpty())
      chosen = line;
  ASSERT_TRUE(chosen.has_value());
  stock()->addToPosCart(chosen->copyWith(*chosen->quantity + 1));

  stock()->updatePosPaymentType("CASH");
  awaitTask(page.onCheckout());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  auto* toast = page.findChild<QLabel*>("ToastText");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->text(),
            QStringLiteral("FAILED\nOnly %1 of %2 left").arg(*chosen->quantity).arg(chosen->productName()));
  EXPECT_EQ(stock()->state().posCart.size(), 1);
}

}  // namespace

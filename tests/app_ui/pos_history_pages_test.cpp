// The history as its pages arrive: the oldest day held never looks finished while older sales may
// follow, a joined page adds rows below without moving the list, and scrolling near the end asks for
// the next page. Set SELVARINEX_SCREENSHOT_DIR to keep a picture of the failed page's row.

#include "app_ui/src/sreens/pos_ui/pos_history_model.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_history.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_order_detail.h"
#include "tests/support/model_rows.h"

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QDate kToday(2026, 12, 16);

// Sales numbered `first` to `last`, oldest first, each on the day `dayOf` gives.
std::vector<SoldSale> soldSales(qint64 first, qint64 last, const std::function<QDate(qint64)>& dayOf) {
  std::vector<DataOrderItem> sales;
  for (qint64 id = first; id <= last; ++id) {
    DataOrderItem sale;
    sale.id = id;
    sale.orderDate = QDateTime(dayOf(id), QTime(9, 0).addSecs(int(id)), Qt::UTC);
    sale.paymentAmount = 80.0;
    sale.paymentType = QStringLiteral("CASH");
    sales.push_back(sale);
  }
  return SoldSaleCompactor().compact(sales);
}

}  // namespace

TEST(PosHistoryPages, TheOldestDayHeldIsNeverShownAsFinished) {
  const auto dayOf = [](qint64 id) { return id <= 2 ? kToday.addDays(-2) : id <= 4 ? kToday.addDays(-1) : kToday; };
  const SalesList newest(soldSales(4, 5, dayOf));
  PosHistoryModel model;
  model.setSales(newest, kToday);
  model.setOlder(OlderSales::more);
  EXPECT_EQ(test_support::rowTexts(model), (QStringList{"Today", "No: 5", "Tuesday, December 15, 2026", "No: 4", "Loading older sales…"}));
  EXPECT_TRUE(model.isOlderRow(4));

  // The next page carries more of that day: one group, its rows added below, none moved.
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  model.setSales(newest.withOlder(soldSales(1, 3, dayOf)), kToday);
  model.setOlder(OlderSales::none);
  EXPECT_EQ(test_support::rowTexts(model), (QStringList{"Today", "No: 5", "Tuesday, December 15, 2026", "No: 4", "No: 3",
                                        "Monday, December 14, 2026", "No: 2", "No: 1"}));
  EXPECT_EQ(reset.count(), 0);
  ASSERT_GE(inserted.count(), 1);
  EXPECT_EQ(inserted.first().at(1).toInt(), 4);  // below "No: 4"
  EXPECT_EQ(model.sale(4).id, 3);
}

TEST(PosHistoryPages, ScrollingNearTheEndAsksForTheNextPageAndAFailedOneIsRetriedFromItsRow) {
  int asked = 0;
  UIPosHistory history([] {});
  history.setOnOlder([&] { ++asked; });
  history.resize(420, 480);
  history.setSales(SalesList(soldSales(1, 60, [](qint64) { return kToday; })), kToday);
  history.setOlder(OlderSales::more);
  history.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&history));
  QScrollBar* bar = history.list()->verticalScrollBar();
  ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->maximum() > 0; }));
  EXPECT_EQ(asked, 0);  // the newest sales show; nothing older is asked for yet

  bar->setValue(bar->maximum() / 2);
  EXPECT_EQ(asked, 0);
  bar->setValue(bar->maximum());
  EXPECT_EQ(asked, 1);
  history.setOlder(OlderSales::loading);
  bar->setValue(bar->maximum() - 1);
  EXPECT_EQ(asked, 1);  // one page at a time

  history.setOlder(OlderSales::failed, QStringLiteral("Connection refused"));
  const int last = history.model()->rowCount() - 1;
  EXPECT_EQ(history.model()->index(last).data().toString(), "Unable to load older sales: Connection refused");
  history.list()->scrollToBottom();
  QCoreApplication::processEvents();
  if (const QString dir = qEnvironmentVariable("SELVARINEX_SCREENSHOT_DIR"); !dir.isEmpty()) {
    QDir().mkpath(dir);
    history.grab().save(QDir(dir).filePath(QStringLiteral("pos_history_older_failed.png")));
  }
  const QRect row = history.list()->visualRect(history.model()->index(last));
  ASSERT_TRUE(row.isValid());
  QTest::mouseClick(history.list()->viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(history.window()->findChild<UIPosOrderDetail*>(), nullptr);  // no sale opened
}

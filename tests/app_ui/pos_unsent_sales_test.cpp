// The counter's sales that have not reached the backend: the header's count and their place in the
// history. Set SELVARINEX_SCREENSHOT_DIR to keep pictures of both themes for a look.

#include "app_ui/src/sreens/pos_ui/pos_history_model.h"
#include "app_ui/src/sreens/pos_ui/ui_pos.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_history.h"
#include "app_ui/theme/app_theme.h"
#include "app_ui/theme/theme_switcher.h"
#include "tests/support/model_rows.h"

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A fixed day, a Wednesday, so the headings "Today" and "Tuesday, December 15, 2026" do not depend
// on the clock.
const QDate kToday(2026, 12, 16);

// An empty id is a sale without a number yet, as the unsent ones below have.
DataOrderItem sale(std::optional<qint64> id, QDate day, QTime at = QTime(9, 0)) {
  DataOrderItem item;
  item.id = id;
  item.orderDate = QDateTime(day, at);
  item.paymentAmount = 80.0;
  item.paymentStatus = "PAID";
  item.paymentType = QStringLiteral("CASH");
  return item;
}

// The text at the end is the reason for a refusal; without one the sale is still waiting. The
// older sale comes first here, so the model has to put the days in order itself.
UnsentSales someUnsent() {
  return {UnsentSale{"older", sale(std::nullopt, kToday.addDays(-2)), QStringLiteral("Only 0 of Amoxil left")},
          UnsentSale{"today", sale(std::nullopt, kToday, QTime(9, 14)), std::nullopt}};
}

SalesList someRecorded() { return SalesList({sale(1, kToday.addDays(-1)), sale(2, kToday)}); }

}  // namespace

TEST(PosWaitingToSync, TheHeaderCountsTheSalesWaiting) {
  UIPos pos(new QWidget, new QWidget, new QWidget, [] {});
  // Covers singular, plural and none. Zero comes last so that the label has to hide after being
  // shown, not merely start hidden.
  const struct {
    int count;
    const char* text;  // none: hidden
  } cases[] = {{1, "1 sale waiting to sync"}, {3, "3 sales waiting to sync"}, {0, nullptr}};
  for (const auto& c : cases) {
    pos.setWaitingToSync(c.count);
    // The window is never shown here, so isVisible() would be false for each count; isHidden()
    // tells whether the label itself was hidden.
    EXPECT_EQ(pos.waitingToSync()->isHidden(), c.text == nullptr) << c.count;
    if (c.text) {
      EXPECT_EQ(pos.waitingToSync()->text(), c.text);
    }
  }
}

TEST(PosHistoryUnsent, UnsentSalesLeadTheirDayAndSayWhereTheyStand) {
  PosHistoryModel model;
  model.setSales(someRecorded(), kToday, someUnsent());
  // Headings take rows too: 0, 3 and 5 are days, which puts the waiting sale at 1, the recorded
  // ones at 2 and 4, and the refused one at 6.
  EXPECT_EQ(test_support::rowTexts(model), (QStringList{"Today", "Not synced", "No: 2", "Tuesday, December 15, 2026", "No: 1",
                                        "Monday, December 14, 2026", "Refused: Only 0 of Amoxil left"}));
  EXPECT_EQ(model.index(1).data(PosHistoryModel::UnsentRole).toInt(), PosHistoryModel::waiting);
  EXPECT_EQ(model.index(2).data(PosHistoryModel::UnsentRole).toInt(), PosHistoryModel::recorded);
  EXPECT_EQ(model.index(6).data(PosHistoryModel::UnsentRole).toInt(), PosHistoryModel::refused);
  // The time 9:14 identifies the unsent sale, as the recorded one of the same day is at 9:00.
  EXPECT_EQ(model.sale(1).orderDate->time(), QTime(9, 14));

  model.setSales(SalesList(), kToday, someUnsent());  // the backend's history not fetched yet
  EXPECT_EQ(test_support::rowTexts(model), (QStringList{"Today", "Not synced", "Monday, December 14, 2026",
                                        "Refused: Only 0 of Amoxil left"}));
}

class PosUnsentScreenshots : public ::testing::TestWithParam<bool> {
 protected:
  // Runs even when an ASSERT ends the test early, so a dark theme does not leak into later tests.
  void TearDown() override { applyTheme(AppTheme::lightTheme(), false); }
};

TEST_P(PosUnsentScreenshots, TheWaitingSalesShowInTheHeaderAndTheHistory) {
  const bool dark = GetParam();
  applyTheme(AppTheme::of(dark), false);
  // Handed to the window below and not deleted here; the pointer is used only while that window
  // lives.
  auto* history = new UIPosHistory([] {});
  UIPos pos(new QWidget, new QWidget, history, [] {});
  pos.resize(700, 560);
  pos.setWaitingToSync(2);
  history->setSales(someRecorded(), kToday, someUnsent());
  // The history's list counts as visible only while its tab is the current one.
  pos.setCurrentTab(UIPos::history);
  pos.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pos));
  EXPECT_TRUE(pos.waitingToSync()->isVisible());
  EXPECT_TRUE(history->list()->isVisible());
  const QImage image = pos.grab().toImage();
  if (const QString dir = qEnvironmentVariable("SELVARINEX_SCREENSHOT_DIR"); !dir.isEmpty()) {
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(dark ? QStringLiteral("pos_unsent_dark.png") : QStringLiteral("pos_unsent_light.png")));
  }

  // Row 1 is the waiting sale of today; row 0 is the day's heading.
  history->openSale(1);  // no number yet: the detail's title says where the sale stands
  QCoreApplication::processEvents();
  auto* title = pos.window()->findChild<QLabel*>(QStringLiteral("PosDetailTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Not synced");
}

// Bool() gives false and then true, so the light run comes first. The names replace the default
// numbering in the test report.
INSTANTIATE_TEST_SUITE_P(Themes, PosUnsentScreenshots, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Dark") : std::string("Light"); });

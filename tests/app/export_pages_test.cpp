/*
 * Mounts the stock, dashboard and point-of-sale pages in a host window, feeds them canned backend
 * answers and clicks their export buttons, then checks the closing message and the file. The
 * fixture puts a callback in place of the save dialog, which records the proposed name and points
 * into a temporary folder, while a fixed clock settles the dates. The order matters: open the
 * page, sign in, answer its requests, click, wait for the message, read the file back. The last
 * test launches a hand-made slow job instead of using the page's button, to pin down the bar's
 * delay and the cancel.
 */
#include "app/modules/dashboard/view/dashboard_page.h"
#include "app/modules/exports/view/export_panel.h"
#include "app/modules/pos/service/pos_service.h"
#include "app/modules/pos/view/pos_page.h"
#include "app/modules/stock_management/view/manage_stock_page.h"
#include "app_ui/src/sreens/dashboard_ui/ui_main_dashboard.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_history.h"
#include "app_ui/src/sreens/stock_ui/ui_manage_stock.h"
#include "app_ui/theme/app_theme.h"
#include "app_ui/theme/theme_switcher.h"
#include "platform/clock.h"
#include "platform/csv_file.h"
#include "platform/launch.h"
#include "tests/support/host_window.h"
#include "sales_pages.h"
#include "stock_service_fixture.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QToolButton>

using namespace stock_testing;
using sales_pages::salesPage;

namespace {

// Each page's "Export CSV" with the save dialog answered: the name it proposed, the file it wrote.
class ExportPagesTest : public StockServiceTest {
 protected:
  // Has to run before an export starts, since the panel gets its answer to the save dialog here.
  // The callback keeps a pointer to the fixture, so it must not be called once the test is over.
  template <typename Page>
  Page* open(Page* page) {
    window.host(page);
    page->exports()->setPickFile([this](QWidget*, const QString& name) {
      proposed << name;
      return std::optional(QDir(folder.path()).filePath(name));
    });
    return page;
  }

  // The message the export ended with, once it has.
  static QString finished(ExportPanel* exports) {
    // Turns the event loop until a message is there, for ten seconds at most. A timeout is
    // recorded as a failure and an empty message returned, so the caller's comparison fails too.
    EXPECT_TRUE(QTest::qWaitFor([exports] { return !exports->lastMessage().isEmpty(); }, 10000));
    return exports->lastMessage();
  }

  // The written file's rows, each cell as the reader gives it back, "|" between cells.
  QStringList rowsOf(const QString& name) const {
    QFile file(QDir(folder.path()).filePath(name));
    QStringList rows;
    // A missing file gives no rows instead of a failure, so check the size before indexing.
    if (!file.open(QIODevice::ReadOnly)) return rows;
    for (const platform::CsvRow& row : platform::readCsv(file.readAll())) {
      QStringList cells;
      for (const platform::CsvCell& cell : row) cells << platform::csvCellText(cell);
      rows << cells.join(QLatin1Char('|'));
    }
    return rows;
  }

  // The expected dates all follow from this day: the 16 in the stock file's name, the month of the
  // daily sales, and the history's range from the 1st to the 16th.
  platform::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 30))};
  test_support::HostWindow window{QSize(1000, 700)};
  QTemporaryDir folder;
  QStringList proposed;
};

TEST_F(ExportPagesTest, TheStockListExportsItsLines) {
  auto* page = open(new ManageStockPage(container(), StockNavigation{}));
  signIn();
  // With no stock loaded there is nothing to export. The click below depends on the answer having
  // enabled the button, as a disabled one ignores the mouse.
  EXPECT_FALSE(page->screen()->exportButton()->isEnabled());
  answer("/stock", bytes(Json::array({stockJson(1, "Amoxil", 1234.5), stockJson(2, "Zinc", 120.0)})));

  QTest::mouseClick(page->screen()->exportButton(), Qt::LeftButton);
  EXPECT_EQ(finished(page->exports()), "Exported 2 stock lines to stock-2026-12-16.csv");
  EXPECT_EQ(proposed, QStringList{"stock-2026-12-16.csv"});
  const QStringList rows = rowsOf(proposed.value(0));
  // The header and two stock lines make three rows, so rows[1] is the first product.
  ASSERT_EQ(rows.size(), 3);
  EXPECT_TRUE(rows[1].startsWith("Amoxil|GSK|")) << rows[1].toStdString();
  EXPECT_TRUE(window.findChild<QLabel*>("ToastText")) << "the message shows";
}

TEST_F(ExportPagesTest, TheDashboardExportsTheMonthsDailySales) {
  auto* page = open(new DashboardPage(container(), [](const QString&) {}));
  signIn();
  // The keys of daily_sales are days of the month without month or year; those come from the
  // clock, so "1" turns into 2026-12-01.
  answer("/orders/analytics", R"({"total_products": 2, "periodic_sales": {"daily_sales": {"1": 100.0, "2": 250.5}}})");
  QToolButton* button = page->screen()->desktop()->exportButton();
  ASSERT_TRUE(button->isVisible());

  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(finished(page->exports()), "Exported 2 days to daily-sales-2026-12.csv");
  // The totals show one decimal because rowsOf passes them through readCsv and csvCellText. The
  // written form, with two decimals, is checked on the raw lines in exports_test.cpp.
  EXPECT_EQ(rowsOf(QStringLiteral("daily-sales-2026-12.csv")),
            (QStringList{"Date|Total", "2026-12-01|100.0", "2026-12-02|250.5"}));
}

// Only the newest page of the history is held: the export first fetches the pages back to its first day.
TEST_F(ExportPagesTest, TheHistoryExportFetchesThePagesBackToItsFirstDay) {
  auto* page = open(new PosPage(container(), [] {}, [](qint64) {}));
  signIn();
  answer("/stock", "[]");
  // A full page of 1000 sales numbered down from 2000, so the oldest is 1001, the number the next
  // request carries in before=1001.
  answer("/pos", salesPage(2000, PosServiceNotifier::kPageSize, QDate(2026, 12, 10)));
  UIPosHistory* history = page->history();
  EXPECT_EQ(history->exportFrom()->date(), QDate(2026, 12, 1));
  EXPECT_EQ(history->exportTo()->date(), QDate(2026, 12, 16));

  QTest::mouseClick(history->exportButton(), Qt::LeftButton);
  // Of these two older sales, 1000 falls on the first day of the range and 999 on the day before
  // it. Only the former counts: 1000 + 1 = 1,001 lines, and 1,002 rows with the header.
  answer("/pos?before=1001&limit=1000",
         salesPage(1000, 2, [](qint64 id) { return id == 1000 ? QDate(2026, 12, 1) : QDate(2026, 11, 30); }));
  EXPECT_EQ(finished(page->exports()), "Exported 1,001 sale lines to sales-2026-12-01-2026-12-16.csv");
  const QStringList rows = rowsOf(proposed.value(0));
  ASSERT_EQ(rows.size(), 1002);
  // The pages arrive newest first but the file runs oldest first, so sale 1000 comes before 1001.
  EXPECT_TRUE(rows[1].startsWith("2026-12-01|10:00:00|1000|Panadol|")) << rows[1].toStdString();
  EXPECT_TRUE(rows[2].startsWith("2026-12-10|10:00:00|1001|Panadol|")) << rows[2].toStdString();
}

// Fetching the older pages shows in the panel, and its "Cancel" stops the export before any file.
TEST_F(ExportPagesTest, TheHistoryExportCanBeCancelledWhileItsPagesCome) {
  auto* page = open(new PosPage(container(), [] {}, [](qint64) {}));
  signIn();
  answer("/stock", "[]");
  answer("/pos", salesPage(2000, PosServiceNotifier::kPageSize, QDate(2026, 12, 10)));

  QTest::mouseClick(page->history()->exportButton(), Qt::LeftButton);
  ASSERT_TRUE(page->exports()->isVisible());
  EXPECT_EQ(page->exports()->findChild<QLabel*>("ExportProgressText")->text(), "Loading sales…");
  QTest::mouseClick(page->exports()->findChild<QPushButton*>("ExportCancel"), Qt::LeftButton);
  // This request was already out when "Cancel" was clicked, so its answer still arrives. It is a
  // full page, 1000 down to 1, that does not reach 1 December; an export still running would go on
  // with before=1.
  answer("/pos?before=1001&limit=1000", salesPage(1000, PosServiceNotifier::kPageSize, QDate(2026, 12, 5)));
  EXPECT_EQ(finished(page->exports()), "Export cancelled");
  EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(proposed.value(0))));
  EXPECT_EQ(pendingIndex("/pos?before=1&limit=1000"), -1);  // no page after the cancel
}

// The bar waits half a second (on the timers the test moves), so a quick export never flashes one; a
// cancelled export leaves no file. Pictures of the stock page with its bar, light and dark.
class ExportProgressTest : public ExportPagesTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The theme is set outside the fixture, so the light one is put back to keep a dark run from
  // colouring later tests.
  void TearDown() override {
    applyTheme(AppTheme::lightTheme(), false);
    ExportPagesTest::TearDown();
  }
};

TEST_P(ExportProgressTest, TheBarShowsOnlyAfterHalfASecondAndCancelLeavesNoFile) {
  const bool dark = GetParam();
  applyTheme(AppTheme::of(dark), false);
  auto* page = open(new ManageStockPage(container(), StockNavigation{}));
  signIn();
  answer("/stock", bytes(Json::array({stockJson(1, "Amoxil", 1234.5), stockJson(2, "Zinc", 120.0)})));

  // Two semaphores hold the job midway: one reports that the first row is out, the other keeps the
  // rest back until the cancel. They are shared because the job's copies may outlive the test
  // body.
  auto firstRowWritten = std::make_shared<QSemaphore>();
  auto goOn = std::make_shared<QSemaphore>();
  const ExportJob slow{.what = QStringLiteral("stock lines"),
                       .header = {QStringLiteral("Product")},
                       .expectedRows = 4,
                       .rows = [firstRowWritten, goOn](const ExportRowSink& write) {
                         // One row of the expected four is what makes the bar read 25.
                         write({QStringLiteral("Amoxil")});
                         firstRowWritten->release();
                         // Blocks the thread that writes the rows. If that were the test's own
                         // thread, goOn would never be released and the test would hang.
                         goOn->acquire();
                         for (int i = 0; i < 3; ++i) write({QStringLiteral("Zinc")});
                       }};
  std::function<QCoro::Task<ExportJob>()> job = [slow] { return readyExport(slow); };
  platform::launch(page->exports()->exportCsv(QStringLiteral("stock.csv"), job), "slow export");
  ASSERT_TRUE(firstRowWritten->tryAcquire(1, 10000));

  // Hidden at 499 ms and shown one later, which fixes the delay at exactly 500.
  timers.advance(std::chrono::milliseconds(499));
  EXPECT_FALSE(page->exports()->isVisible());
  timers.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(page->exports()->isVisible());
  EXPECT_EQ(page->exports()->bar()->value(), 25);
  if (const QString dir = qEnvironmentVariable("SELVARINEX_SCREENSHOT_DIR"); !dir.isEmpty()) {
    QDir().mkpath(dir);
    window.grab().save(QDir(dir).filePath(dark ? QStringLiteral("stock_export_dark.png") : QStringLiteral("stock_export_light.png")));
  }

  // The cancel comes before the release, while three rows are surely still unwritten. The other
  // way round the job could finish first and leave its file.
  QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("ExportCancel")), Qt::LeftButton);
  goOn->release();
  EXPECT_EQ(finished(page->exports()), "Export cancelled");
  EXPECT_FALSE(page->exports()->isVisible());
  // Asks for an empty folder, not just for a missing stock.csv, so a partial file under another
  // name is caught as well.
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Themes, ExportProgressTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Dark") : std::string("Light"); });

}  // namespace

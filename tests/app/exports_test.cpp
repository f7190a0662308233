/*
 * Runs export jobs through ExportRunner into a temporary folder and compares the results on two
 * levels: cells as the CSV reader gives them back, and raw lines with their quotes and decimals.
 * Helpers build stock lines and sales from known numbers, so the expected rows can be worked out
 * by hand. No page or backend takes part. The fixture's run waits for the runner's task, so the
 * outcome and the file are final when they are checked.
 */
#include "app/modules/exports/model/daily_sales_export.h"
#include "app/modules/exports/model/sales_export.h"
#include "app/modules/exports/model/stock_export.h"
#include "app/modules/exports/service/export_runner.h"
#include "platform/csv_file.h"
#include "platform/testing/await_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <unistd.h>

using platform::testing::awaitTask;

namespace {

// An unreadable file gives empty bytes, so a missing export shows up in the caller's comparison
// and not here.
QByteArray exportedBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's lines as written, without their CR LF.
QList<QByteArray> exportedLines(const QString& path) {
  QList<QByteArray> lines = exportedBytes(path).split('\n');
  // The line break at the end of the file leaves one empty piece after the split, which is no
  // line. Splitting this way also assumes that no cell holds a line break of its own.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
  for (QByteArray& line : lines) line.chop(line.endsWith('\r') ? 1 : 0);
  return lines;
}

QStringList exportedCells(const platform::CsvRow& row) {
  QStringList texts;
  for (const platform::CsvCell& cell : row) texts << platform::csvCellText(cell);
  return texts;
}

StockData exportStockLine(qint64 n) {
  StockData line;
  line.id = n;
  line.product = StockProductData{.id = 1000 + n,
                                  .name = QStringLiteral("Amoxil %1").arg(n),
                                  .alternativeNames = Json(),
                                  .packSize = QStringLiteral("10 x 10"),
                                  .strength = {QStringLiteral("250 MG"), QStringLiteral("500 MG")},
                                  .brand = QStringLiteral("GSK"),
                                  .barcodes = {}};
  line.strength = "500 MG";
  line.quantity = n % 97;
  line.alertQuantity = 5;
  line.desiredQuantity = 40;
  line.costPrice = 1234.5;
  line.sellingPrice = 2000.0;
  line.isTaxable = true;
  line.taxRate = 16.0;
  line.promotion = true;
  line.promotionAmt = 150.25;
  // Noon UTC: the same day in any shop's zone.
  line.expiryDate = QDateTime(QDate(2027, 3, 31), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
  line.notificationPeriod = 3;
  return line;
}

// What is paid may be less than the lines add up to; the export treats the difference as a
// discount. Lines worth 400.00 with 380.00 paid mean 20.00 off.
DataOrderItem exportSale(qint64 id, const char* orderDate, const Json& lines, double paid) {
  return DataOrderItem::fromJson(Json{{"id", id},
                                      {"order_date", orderDate},
                                      {"payment_amount", paid},
                                      {"payment_type", "M-PESA"},
                                      {"createdBy", "Jane Wanjiru"},
                                      {"orderDetails", lines}});
}

// The strength is taken as Json so that a null can be passed for a product without one. The total
// is price times quantity, before any discount.
Json exportSoldLine(const char* name, Json strength, qint64 quantity, double price) {
  return Json{{"quantity", quantity},
              {"item_price", price},
              {"total_price", price * double(quantity)},
              {"stocks", Json::array({Json{{"strength", strength},
                                           {"product", Json{{"id", 7}, {"name", name}, {"brand", "Cosmos"}}}}})}};
}

class ExportsTest : public ::testing::Test {
 protected:
  QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
  ExportOutcome run(ExportJob job, const QString& name) { return awaitTask(runner.run(std::move(job), path(name))); }

  // Declared before the runner and so destroyed after it: the folder is still there for as long as
  // the runner lives.
  QTemporaryDir dir;
  ExportRunner runner;
};

TEST_F(ExportsTest, AHundredThousandStockLinesAreWrittenOffTheWindowsThread) {
  StockList lines;
  lines.reserve(100000);
  for (qint64 n = 1; n <= 100000; ++n) lines.push_back(exportStockLine(n));
  ExportJob job = stockExportJob(lines);
  std::atomic<QThread*> writtenOn{nullptr};
  // Wraps the job's own row source to note which thread calls it. The old source is copied into
  // the capture before job.rows is overwritten; a reference would make the wrapper call itself.
  // The pointer is atomic because it is set on one thread and read on another.
  job.rows = [rows = job.rows, &writtenOn](const ExportRowSink& write) {
    writtenOn = QThread::currentThread();
    rows(write);
  };

  const ExportOutcome outcome = run(std::move(job), QStringLiteral("stock-2026-12-16.csv"));
  EXPECT_EQ(outcome.message, "Exported 100,000 stock lines to stock-2026-12-16.csv");
  EXPECT_NE(writtenOn.load(), QThread::currentThread());

  const QString file = path(QStringLiteral("stock-2026-12-16.csv"));
  const platform::CsvRows rows = platform::readCsv(exportedBytes(file));
  // The header takes index 0, so from there on a row's index equals the line's id, and rows[54321]
  // is "Amoxil 54321".
  ASSERT_EQ(rows.size(), 100001);
  EXPECT_EQ(exportedCells(rows[0]), stockExportHeader());
  EXPECT_EQ(exportedCells(rows[54321]).first(), "Amoxil 54321");
  // Cell by cell as a spreadsheet gets them: plain decimals, ISO dates.
  EXPECT_EQ(exportedLines(file)[54321],
            R"("Amoxil 54321","GSK","500 MG","10 x 10","1","5","40","1234.50","2000.00","16","150.25","2027-03-31","3","54321")");
  // Nothing but the target may remain, so a working file left behind by the runner would fail
  // this.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"stock-2026-12-16.csv"});
}

TEST_F(ExportsTest, StockCellsForWhatALineLacks) {
  // Values that were never set become empty cells, not zeros. The name loses its outer spaces, the
  // strength falls back to the product's only one, and 1234567.891 is rounded to 1234567.89 with
  // no thousands separator.
  StockData bare;
  bare.product = StockProductData{.id = 1, .name = QStringLiteral(" Zinc "), .alternativeNames = Json(),
                                  .packSize = std::nullopt, .strength = {QStringLiteral("20 MG")}, .brand = std::nullopt,
                                  .barcodes = {}};
  bare.sellingPrice = 1234567.891;
  // The two switches win over the amounts beside them: a line that is not taxable exports a rate
  // of 0 despite the 16.0, and one without a promotion exports an empty cell despite the 10.0.
  bare.isTaxable = false;
  bare.taxRate = 16.0;
  bare.promotion = false;
  bare.promotionAmt = 10.0;
  EXPECT_EQ(stockExportRow(bare),
            (QStringList{"Zinc", "", "20 MG", "", "", "", "", "", "1234567.89", "0", "", "", "", ""}));
}

// The history's days are the shop's: a sale at 23:59:59 belongs to its day, one at midnight to the next.
TEST_F(ExportsTest, TheSalesOfARangeAreThoseOfItsDaysBothEndsIncluded) {
  // The range runs from the 1st to the 15th. Sale 1 is one second too early and sale 4 one second
  // too late, while 2 and 3 sit on the first and last second inside. Those two sales hold three
  // product lines, hence the 3 in the message.
  const SalesList sales(std::vector<DataOrderItem>{
      exportSale(1, "2026-11-30T23:59:59", Json::array({exportSoldLine("Panadol", "500 MG", 1, 50.0)}), 50.0),
      exportSale(2, "2026-12-01T00:00:00", Json::array({exportSoldLine("Panadol", "500 MG", 2, 50.0)}), 100.0),
      exportSale(3, "2026-12-15T23:59:59",
           Json::array({exportSoldLine("Amoxil", nullptr, 3, 100.0), exportSoldLine("Zinc", "20 MG", 1, 100.0)}), 380.0),
      exportSale(4, "2026-12-16T00:00:00", Json::array({exportSoldLine("Panadol", "500 MG", 1, 50.0)}), 50.0),
  });
  const ExportOutcome outcome =
      run(salesExportJob(sales, QDate(2026, 12, 1), QDate(2026, 12, 15)), QStringLiteral("sales.csv"));
  EXPECT_EQ(outcome.message, "Exported 3 sale lines to sales.csv");
  const QList<QByteArray> lines = exportedLines(path(QStringLiteral("sales.csv")));
  // One row per product line, repeating the sale's date, time and number. Amoxil makes up 300 of
  // the 400, so it bears 15.00 of the discount and Zinc 5.00; the line totals stay undiscounted. A
  // null strength leaves its cell empty.
  const QList<QByteArray> expected = {
      R"("Date","Time","Sale number","Product","Brand","Strength","Quantity","Unit price","Discount","Line total","Payment method","Served by")",
      R"("2026-12-01","00:00:00","2","Panadol","Cosmos","500 MG","2","50.00","0.00","100.00","M-PESA","Jane Wanjiru")",
      // 20.00 off a sale of 400.00, shared in proportion to the lines.
      R"("2026-12-15","23:59:59","3","Amoxil","Cosmos","","3","100.00","15.00","300.00","M-PESA","Jane Wanjiru")",
      R"("2026-12-15","23:59:59","3","Zinc","Cosmos","20 MG","1","100.00","5.00","100.00","M-PESA","Jane Wanjiru")",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(ExportsTest, TheDashboardMonthIsOneRowPerDayOfItsSeries) {
  // "x" is no day and December has no 32nd, so both are dropped, leaving three rows and the
  // header. A day that sold nothing keeps its row with 0.00, and 99.999 is rounded up to 100.00.
  const DailySales days = {{"1", 1200.5}, {"2", 0.0}, {"16", 99.999}, {"x", 5.0}, {"32", 5.0}};
  run(dailySalesExportJob(days, QDate(2026, 12, 16)), QStringLiteral("daily.csv"));
  const platform::CsvRows rows = platform::readCsv(exportedBytes(path(QStringLiteral("daily.csv"))));
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(exportedCells(rows[0]), (QStringList{"Date", "Total"}));
  EXPECT_EQ(exportedLines(path(QStringLiteral("daily.csv"))).mid(1),
            (QList<QByteArray>{R"("2026-12-01","1200.50")", R"("2026-12-02","0.00")", R"("2026-12-16","100.00")"}));
}

TEST_F(ExportsTest, AFailedWriteSaysWhyAndLeavesNoFile) {
  // Opening for writing creates the file, and the temporary QFile closes it at the end of the
  // statement.
  QFile(path(QStringLiteral("a-file"))).open(QIODevice::WriteOnly);
  QDir(dir.path()).mkdir(QStringLiteral("locked"));
  // The owner may list and enter the folder but not create anything in it.
  QFile::setPermissions(path(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  struct Case {
    const char* what;
    QString folder;
    QString reason;
  };
  QList<Case> cases = {
      {"a folder that is not there", path(QStringLiteral("gone")), QStringLiteral("no such folder")},
      {"a file where the folder should be", path(QStringLiteral("a-file")), QStringLiteral("no such folder")},
  };
  if (geteuid() != 0)  // the superuser writes into any folder
    cases.push_back({"a read-only folder", path(QStringLiteral("locked")), QStringLiteral("permission denied")});
  for (const Case& c : cases) {
    const QString target = QDir(c.folder).filePath(QStringLiteral("stock-2026-12-16.csv"));
    // Job and file name are the same in each case and only the folder differs, so the message can
    // differ in its reason alone. It names the file without the folder.
    const ExportOutcome outcome = awaitTask(runner.run(stockExportJob({exportStockLine(1)}), target));
    EXPECT_FALSE(outcome.written) << c.what;
    EXPECT_EQ(outcome.message, "Unable to write stock-2026-12-16.csv: " + c.reason) << c.what;
    EXPECT_FALSE(QFile::exists(target)) << c.what;
  }
  // Looks at the whole folder, so a leftover under another name counts too. For the superuser the
  // case is not run and the folder is simply still empty.
  EXPECT_TRUE(QDir(path(QStringLiteral("locked"))).isEmpty());
}

}  // namespace

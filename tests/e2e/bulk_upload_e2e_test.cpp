// Stock from a file against the real backend, in the window: the owner picks a 200-row file with seven
// faulty rows; the 193 good rows become stock lines of the branch in one upload, the stock list shows
// them, and the seven rows are saved with their reasons to be corrected.

#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app/modules/stock_management/view/bulk_upload.h"
#include "app_ui/src/sreens/stock_ui/bulk_upload_ui.h"
#include "platform/router/router.h"
#include "platform/testing/await_task.h"
#include "window_fixture.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

using platform::testing::awaitTask;

namespace {

const QString kOwner = QStringLiteral("owner@uzima.example");

// Products of the demo catalogue, named as a pharmacist does: by brand, with the manufacturer.
const char* const kGoodRows[] = {
    "Panadol,GSK,%1,10,3,180,250,30/06/2028,500 MG",   "Amoxil,GSK,%1,10,6,420,600,15/09/2027,250 MG",
    "Flagyl,Sanofi,%1,5,6,95,150,01/12/2027,400 MG",    "Coartem,Novartis,%1,5,6,520,750,28/02/2028,",
    "Zentel,GSK,%1,2,12,55,90,31/10/2028,400 mg",        "Losec,AstraZeneca,%1,5,6,890,1200.50,30/11/2027,20 MG",
    "Buscopan,Boehringer,%1,5,6,310,450,31/07/2028,10 MG", "Dulcolax,Sanofi,%1,5,6,260,380,31/05/2028,",
};
const char* const kFaultyRows[] = {
    "Panadoll,GSK,10,2,3,180,250,30/06/2028,500 MG",    // misspelt
    "Flagyl,Sanofi,20,5,6,95,150,31/02/2028,400 MG",     // no such day
    "Amoxil,GSK,20,5,6,420,600,15/09/2027,1 G",          // strength not listed
    "Zentel,GSK,ten,2,12,55,90,31/10/2028,",             // quantity in words
    "Losec,AstraZeneca,5,5,6,890.505,1200,30/11/2027,",  // three decimals
    "Buscopan,Boehringer,5,5,6,310,-450,31/07/2028,",    // negative price
    "Dulcolax,Sanofi,5,5,6,260,380,,",                   // no expiry
};

class BulkUploadEndToEnd : public e2e::WindowEndToEndTest {
 protected:
  std::shared_ptr<StockManageMentNotifier> stock() { return container().read(stockManageMentServiceProvider); }
  qsizetype stockLines() {
    const StockList* lines = stock()->state().allStockData.dataOrNull();
    return lines ? lines->size() : -1;
  }
};

TEST_F(BulkUploadEndToEnd, TheGoodRowsOfAFileBecomeStockAndTheFaultyOnesAreSavedWithTheirReasons) {
  signInAs(kOwner);
  ASSERT_TRUE(e2e::waitUntil([&] { return stockLines() >= 0; }));
  const qsizetype before = stockLines();

  QByteArray file = "Product Ingredient,Product Brand,Quantity,Alert Quantity,Notification Period,Cost Price,"
                    "Selling Price,Expiry Date,Strength\r\n";
  int faulty = 0;
  for (int row = 1; row <= 200; ++row) {
    // The faulty rows are spread through the file.
    if (row % 28 == 0 && faulty < 7) file += QByteArray(kFaultyRows[faulty++]) + "\r\n";
    else file += QString::fromLatin1(kGoodRows[row % 8]).arg(row).toUtf8() + "\r\n";
  }
  ASSERT_EQ(faulty, 7);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("uzima stock.csv"));
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
  out.close();

  auto* page = new BulkUploadPage(container(), [path](QWidget*) { return std::optional<QString>(path); });
  router()->pushPage(page);
  click("EmptyCsvUpload");
  ASSERT_TRUE(e2e::waitUntil([&] { return page->check().has_value(); }));
  EXPECT_EQ(visible<QLabel>("BulkUploadSummary")->text(), "193 of 200 rows ready");
  e2e::keepPictures(&window_, QStringLiteral("bulk-upload-checked"));

  click("BulkUploadUpload");
  ASSERT_TRUE(toastSays(QStringLiteral("193 stock lines added")));
  ASSERT_TRUE(e2e::waitUntil([&] { return stockLines() == before + 193; }));
  e2e::keepPictures(&window_, QStringLiteral("bulk-upload-added"));

  click("BulkUploadSaveProblems");
  ASSERT_TRUE(toastSays("Saved 7 rows to " + dir.filePath(QStringLiteral("uzima stock-errors.csv"))));
  QFile saved(dir.filePath(QStringLiteral("uzima stock-errors.csv")));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const platform::CsvRows problems = platform::readCsv(saved.readAll());
  ASSERT_EQ(problems.size(), 8);
  QStringList reasons;
  for (qsizetype i = 1; i < problems.size(); ++i) reasons << platform::csvCellText(problems[i].back());
  EXPECT_EQ(reasons, (QStringList{"No product named Panadoll — did you mean Panadol?",
                                  "Expiry date 31/02/2028 is not a date",
                                  "Strength 1 G not listed for Amoxil (listed: 250 MG, 500 MG)",
                                  "Quantity ten is not a whole number", "Cost price 890.505 has more than two decimals",
                                  "Selling price -450 is below 0", "Expiry date missing"}));
}

TEST_F(BulkUploadEndToEnd, TheSampleFileReadsAgainstTheDemoCatalogue) {
  signInAs(kOwner);
  const QString sample = qEnvironmentVariable("SELVARINEX_SOURCE_DIR") + "/tests/fixtures/bulk_stock_sample.csv";
  auto* page = new BulkUploadPage(container(), [sample](QWidget*) { return std::optional<QString>(sample); });
  router()->pushPage(page);
  click("EmptyCsvUpload");
  ASSERT_TRUE(e2e::waitUntil([&] { return page->check().has_value(); }));
  // Every row is ready but the two left faulty to show what a refusal looks like.
  QStringList problems;
  for (const BulkRowStatus& row : page->check()->rows)
    if (!row.problem.isEmpty()) problems << row.problem;
  EXPECT_EQ(problems.join(" / ").toStdString(),
            "No product named Panadoll — did you mean Panadol? / Expiry date 31/02/2028 is not a date");
  EXPECT_EQ(visible<QLabel>("BulkUploadSummary")->text(), "16 of 18 rows ready");
}

}  // namespace

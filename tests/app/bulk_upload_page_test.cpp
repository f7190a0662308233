/*
 * Tests the bulk upload page from picking a CSV file to sending its stock lines. The file dialog
 * is replaced by the `picks` queue and the server by a fake transport. A picked file shows its
 * rows at once, but they are checked only when the catalogue is there, so tests wait until `check`
 * has a value. Upload then posts the ready rows in parts, one after another, and stops at a
 * refused part. Rows that did not go can be saved to a second file.
 */
#include "app/modules/stock_management/view/bulk_upload.h"
#include "app_ui/src/sreens/stock_ui/bulk_upload_ui.h"
#include "stock_service_fixture.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace stock_testing;

namespace {

const QByteArray kCatalogue = R"([
  {"id": 3, "name": "Amoxil", "alternative_names": null, "brand": "GSK", "strength": ["500 MG"]},
  {"id": 4, "name": "Zinc", "alternative_names": null, "brand": "Dawa", "strength": []}
])";
const QByteArray kHeader = "Product Ingredient,Product Brand,Quantity,Alert Quantity,Notification Period,Cost Price,"
                           "Selling Price,Expiry Date,Strength\r\n";

// The brand follows the name so that Amoxil and Zinc match `kCatalogue`: `stockRow("Zinc", 7)`
// gives "Zinc,Dawa,7,1,3,10,20,01/05/2030,". Any other name gets GSK and finds no product.
QByteArray stockRow(const char* name, int quantity) {
  return QByteArray(name) + "," + (QByteArray(name) == "Zinc" ? "Dawa" : "GSK") + "," + QByteArray::number(quantity) +
         ",1,3,10,20,01/05/2030,\r\n";
}

class BulkUploadPageTest : public StockServiceTest {
 protected:
  BulkUploadPageTest() {
    window.resize(1000, 700);
    window.show();
    signInWithStock(Json::array());
    page = new BulkUploadPage(
        container(), [this](QWidget*) { return picks.isEmpty() ? std::nullopt : std::optional(picks.takeFirst()); },
        &window);
    page->resize(window.size());
    // The window is already visible, and a child added after that stays hidden until it is shown
    // itself.
    page->show();
  }

  QString file(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile out(path);
    // The file is closed when `out` leaves scope, so the bytes are on disk before the path is
    // used.
    EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    return path;
  }

  // Picks the file and waits until its rows are checked against the catalogue.
  void pickAndCheck(const QString& path) {
    // The catalogue must have been answered before this is called, or the wait below runs out
    // after ten seconds.
    picks << path;
    platform::testing::awaitTask(page->onPick());
    ASSERT_TRUE(QTest::qWaitFor([this] { return page->check().has_value(); }, 10000));
  }

  QStringList statuses() const {
    // Index 0 is the header row, whose text is "Status", so stock rows start at 1.
    QStringList texts;
    for (const UIBulkRowStatus& status : shownStatuses()) texts << status.text;
    return texts;
  }
  QList<UIBulkRowStatus> shownStatuses() const {
    QList<UIBulkRowStatus> shown;
    const auto* model = page->screen()->model();
    for (int row = 0; row < model->rowCount(); ++row)
      shown.push_back({UIBulkRowStatus::Kind(model->index(row, 0).data(BulkStatusKindRole).toInt()),
                       model->index(row, 0).data().toString()});
    return shown;
  }
  QString summary() const { return page->findChild<QLabel*>("BulkUploadSummary")->text(); }
  QPushButton* button(const char* name) const { return page->findChild<QPushButton*>(name); }
  QString toast() const {
    // Clears toasts that are waiting to be deleted, so the text found belongs to one still in use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = window.findChild<QLabel*>("ToastText");
    return text ? text->text() : QString();
  }
  int stockPosts() const {
    int count = 0;
    for (const auto& request : http->requests())
      count += request.method == "POST" && request.url.toString().toUtf8() == backend("/stock") ? 1 : 0;
    return count;
  }

  QWidget window;
  BulkUploadPage* page = nullptr;
  QStringList picks;
};

TEST_F(BulkUploadPageTest, APickedFileIsCheckedOnceTheCatalogueIsHereAndItsReadyRowsAreAdded) {
  picks << file("stock.csv", kHeader + stockRow("Amoxil", 100) + stockRow("Panadoll", 5) + stockRow("Zinc", 7));
  platform::testing::awaitTask(page->onPick());
  // The rows show at once; their checks wait for the catalogue.
  EXPECT_FALSE(page->screen()->showsGuide());
  // Three stock rows and the header.
  EXPECT_EQ(page->screen()->items().size(), 4);
  EXPECT_EQ(page->findChild<QLabel*>("BulkUploadFileName")->text(), "stock.csv");
  EXPECT_EQ(statuses()[1], "Checking…");
  EXPECT_FALSE(button("BulkUploadUpload")->isEnabled());

  answer("/products/all", kCatalogue);
  ASSERT_TRUE(QTest::qWaitFor([this] { return page->check().has_value(); }, 10000));
  // This catalogue has no Panadol, so the misspelt name gets no suggestion.
  EXPECT_EQ(statuses(), (QStringList{"Status", "Ready", "No product named Panadoll", "Ready"}));
  EXPECT_EQ(summary(), "2 of 3 rows ready");
  // `isVisibleTo` asks whether the button would show if the page did, so it does not depend on the
  // window itself.
  EXPECT_TRUE(button("BulkUploadSaveProblems")->isVisibleTo(page));

  QTest::mouseClick(button("BulkUploadUpload"), Qt::LeftButton);
  const Json sent = Json::parse(http->lastRequest().body.toStdString());
  EXPECT_EQ(http->lastRequest().method, "POST");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["product"]["id"], 3);
  // The row between them was not ready and is left out, so Zinc comes second in the body.
  EXPECT_EQ(sent[1]["quantity"], 7);
  answer("/stock", R"({"message": "Stock added"})");
  EXPECT_EQ(toast(), "2 stock lines added");
  EXPECT_EQ(statuses()[1], "Added");
  EXPECT_EQ(summary(), "0 of 3 rows ready · 2 added");
  EXPECT_FALSE(button("BulkUploadUpload")->isEnabled());  // nothing is sent twice
  EXPECT_GE(pendingIndex("/stock", "GET"), 0);              // the stock list is fetched again
}

TEST_F(BulkUploadPageTest, ALargeFileGoesInPartsAndARefusedPartSaysWhichRows) {
  answer("/products/all", kCatalogue);
  page->setLinesPerRequest(2);
  // With two lines per request the five rows make three parts, with quantities 1 and 2, 3 and 4,
  // then 5. The third row is Zinc, so it falls in the second part.
  QByteArray rows = kHeader;
  for (int quantity = 1; quantity <= 5; ++quantity) rows += stockRow(quantity == 3 ? "Zinc" : "Amoxil", quantity);
  const QString path = file("stock.csv", rows);
  pickAndCheck(path);
  EXPECT_EQ(summary(), "5 of 5 rows ready");

  QTest::mouseClick(button("BulkUploadUpload"), Qt::LeftButton);
  answer("/stock", R"({"message": "Stock added"})");
  EXPECT_EQ(Json::parse(http->lastRequest().body.toStdString()).size(), 2u);  // the second part
  answer("/stock", R"({"message": "The selling price of Zinc must be below 10"})", 400);
  // Three parts were planned, so a count of two shows that the last one was held back.
  EXPECT_EQ(stockPosts(), 2);  // the part after a refused one is not sent
  // Rows are numbered as in a spreadsheet, with the header as row 1, so quantities 3 and 4 are
  // rows 4 and 5.
  EXPECT_EQ(toast(), "2 stock lines added; rows 4 to 5 and after were not\nThe selling price of Zinc must be below 10");
  // The server refuses a part as a whole, so the Amoxil row in it carries the message about Zinc
  // too.
  EXPECT_EQ(statuses().mid(1), (QStringList{"Added", "Added", "Not added: The selling price of Zinc must be below 10",
                                            "Not added: The selling price of Zinc must be below 10",
                                            "Not sent: rows 4 to 5 were refused first"}));

  // The rows that did not go are saved beside the file, to be corrected and picked again.
  platform::testing::awaitTask(page->saveProblems());
  EXPECT_EQ(toast(), "Saved 3 rows to " + dir.filePath("stock-errors.csv"));
  const platform::CsvRows saved = [&] {
    QFile in(dir.filePath("stock-errors.csv"));
    // EXPECT is needed as the lambda returns a value. Returning from it also closes the file.
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    return platform::readCsv(in.readAll());
  }();
  ASSERT_EQ(saved.size(), 4);
  EXPECT_EQ(platform::csvCellText(saved[3].back()), "Not sent: rows 4 to 5 were refused first");
  // A whole number is parsed into a `qint64` cell; `std::get` throws if the cell holds another
  // type.
  EXPECT_EQ(std::get<qint64>(saved[3][2]), 5);
}

TEST_F(BulkUploadPageTest, AFileThatIsNoTextOrACancelLeavesTheScreenAsItWas) {
  answer("/products/all", kCatalogue);
  // A checked file is loaded first, so there is something the failed pick and the cancel could
  // wrongly replace.
  pickAndCheck(file("stock.csv", kHeader + stockRow("Zinc", 1)));
  // The bytes FF and FE cannot occur in UTF-8, so the file is refused as text.
  picks << file("scan.csv", "Zinc,\xFF\xFE,1\n");
  platform::testing::awaitTask(page->onPick());
  EXPECT_EQ(toast(), "scan.csv is not UTF-8 text: save it as CSV (UTF-8) and pick it again");
  platform::testing::awaitTask(page->onPick());  // cancelled
  EXPECT_EQ(page->fileName(), "stock.csv");
  EXPECT_EQ(page->screen()->items().size(), 2);

  QTest::mouseClick(page->findChild<QToolButton*>("BulkUploadClear"), Qt::LeftButton);
  EXPECT_TRUE(page->screen()->showsGuide());
  EXPECT_FALSE(page->rows().has_value());

  // A file of nothing but blank lines reads as no rows: the guide stays.
  picks << file("empty.csv", "\r\n , \r\n");
  platform::testing::awaitTask(page->onPick());
  EXPECT_TRUE(page->screen()->showsGuide());
}

TEST_F(BulkUploadPageTest, ACatalogueThatFailedCanBeFetchedAgain) {
  answer("/products/all", R"({"message": "Catalogue under maintenance"})", 503);
  picks << file("stock.csv", kHeader + stockRow("Zinc", 1));
  platform::testing::awaitTask(page->onPick());
  // The catalogue failed before the file was picked, and the summary must still report it.
  EXPECT_EQ(summary(), "Unable to load products");
  ASSERT_TRUE(button("BulkUploadRetryProducts")->isVisibleTo(page));
  QTest::mouseClick(button("BulkUploadRetryProducts"), Qt::LeftButton);
  answer("/products/all", kCatalogue);
  // The file already picked is checked once the retry succeeds, without a second pick.
  ASSERT_TRUE(QTest::qWaitFor([this] { return page->check().has_value(); }, 10000));
  EXPECT_EQ(summary(), "1 of 1 rows ready");
  EXPECT_FALSE(button("BulkUploadRetryProducts")->isVisibleTo(page));
}

}  // namespace

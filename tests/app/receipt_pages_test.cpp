// Receipts from the pages: the paper setting kept across restarts, a past sale's detail printing and
// saving its receipt, and Ctrl+P at the counter. The print and file dialogs are answered by the test.

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/pos/view/pos_page.h"
#include "app/modules/receipts/view/pos_receipts.h"
#include "app/modules/receipts/view/receipt_dialogs.h"
#include "app/modules/settings/service/settings_service.h"
#include "app/modules/settings/view/settings_page.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/pos_ui/pos_checkout_dialogs.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_history.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_order_detail.h"
#include "app_ui/src/sreens/settings_ui/settings_entry.h"
#include "app_ui/src/sreens/settings_ui/ui_settings_page.h"
#include "session_fixture.h"

#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using platform::testing::awaitTask;
using platform::testing::drainEvents;
using namespace session_testing;

namespace {

// Answers the dialogs: every print goes to a PDF file, every "Save as PDF" to the given path.
class AnsweredDialogs final : public ReceiptDialogs {
 public:
  // Turns the printer into a PDF writer and accepts at once, so no dialog waits for a user. The
  // count goes up when a print is asked for, before anything is drawn, so the tests read the PDF
  // as well.
  bool choosePrinter(QPrinter& printer, QWidget*) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printTo);
    ++printed;
    return true;
  }
  // Hands back the prepared path whatever was suggested, so a test can check the suggested name
  // apart from the file that gets written.
  QString choosePdfPath(QWidget*, const QString& suggestedPath) override {
    suggested = suggestedPath;
    return saveTo;
  }
  // Both target paths must be set before a dialog is asked for; SetUp points them into the
  // temporary folder.
  QString printTo, saveTo, suggested;
  int printed = 0;
};

// Runs pdftotext with "-" as its output file, so the text comes back on standard output. The
// -layout columns are padded with spaces, which simplified() reduces to single ones; expected
// strings are therefore written with one space between the parts. If the tool does not run, the
// text is empty and the contains checks fail.
QString receiptPdfText(const QString& path) {
  QProcess process;
  process.start("pdftotext", {"-layout", path, "-"});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// Two of this line cost 100.00, of which 100 x 16/116 = 13.79 is VAT. The recorded sale below has
// no tax rate, so the VAT on its receipt depends on this stock line, which shares id 5.
const QByteArray kReceiptStock = R"([
  {"id": 5, "quantity": 40, "selling_price": 50.0, "promotion": false, "isTaxable": true, "taxRate": 16.0,
   "product": {"id": 300, "name": "Panadol Extra", "brand": "GSK", "strength": ["500mg"]}}
])";
// Agrees with a checkout of two Panadol paid by MPESA: 2 x 50.00 = 100.00. Change the amount or
// the payment type here and the Ctrl+P test no longer finds number 77 for its sale.
const QByteArray kReceiptSales = R"([
  {"id": 77, "order_date": "2026-12-15T09:30:00", "createdBy": "Amina Otieno", "payment_amount": 100.0,
   "payment_status": "PAID", "payment_type": "MPESA",
   "orderDetails": [{"quantity": 2, "item_price": 50.0, "total_price": 100.0,
     "stocks": [{"id": 5, "product": {"id": 300, "name": "Panadol Extra", "strength": ["500mg"]}}]}]}
])";

class ReceiptPagesTest : public SessionTest {
 protected:
  // The override goes in before a test builds its page, so the receipts code gets these dialogs.
  // The fixture keeps its own pointer to the same object to read back what was asked.
  void SetUp() override {
    dialogs->printTo = files.filePath("printed.pdf");
    dialogs->saveTo = files.filePath("saved.pdf");
    container().overrideWithValue(receiptDialogsProvider, std::static_pointer_cast<ReceiptDialogs>(dialogs));
  }

  // Signs in first, then shows the page and waits for its window, because the tests send real key
  // and mouse events to it. Only then are the stock and the history answered; pass "[]" for a
  // counter without past sales.
  void openCounter(const QByteArray& sales) {
    signIn();
    page = std::make_unique<PosPage>(container(), [] {}, [](qint64) {});
    page->resize(900, 700);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    answer("/stock", kReceiptStock);
    answer("/pos", sales);
  }

  // Carries out pending deleteLater calls first, so a toast already dismissed is not found again.
  // No toast gives nullopt, which differs from a toast with empty text.
  std::optional<QString> toast() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = page->window()->findChild<QLabel*>("ToastText");
    return text ? std::optional<QString>(text->text()) : std::nullopt;
  }

  // Members go in reverse order, so the page is destroyed while the dialogs, the folder and the
  // base fixture still exist.
  QTemporaryDir files;
  std::shared_ptr<AnsweredDialogs> dialogs = std::make_shared<AnsweredDialogs>();
  std::unique_ptr<PosPage> page;
};

TEST_F(ReceiptPagesTest, APastSalesDetailPrintsAndSavesItsReceipt) {
  openCounter(kReceiptSales);
  page->history()->openSale(1);  // row 0 is the day's heading
  drainEvents();
  auto* detail = page->window()->findChild<UIPosOrderDetail*>();
  ASSERT_NE(detail, nullptr);

  // Saving comes first and printing second; they write to different files, so the second check
  // cannot pass on the first one's output.
  QTest::mouseClick(detail->savePdfButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_TRUE(dialogs->suggested.endsWith("Receipt 77.pdf")) << dialogs->suggested.toStdString();
  const QString saved = receiptPdfText(dialogs->saveTo);
  for (const char* expected : {"Uzima Pharmacy", "Main", "Moi Avenue", "Sale No: 77", "15/12/2026 09:30", "Amina Otieno",
                               "Panadol Extra 500mg", "2 x 50.00 100.00", "VAT included 13.79", "Ksh 100.00", "MPESA"})
    EXPECT_TRUE(saved.contains(QString::fromUtf8(expected))) << expected << "\n" << saved.toStdString();
  EXPECT_EQ(toast(), QStringLiteral("Receipt saved to ") + QDir::toNativeSeparators(dialogs->saveTo));

  QTest::mouseClick(detail->printButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_EQ(dialogs->printed, 1);
  EXPECT_TRUE(receiptPdfText(dialogs->printTo).contains("Sale No: 77"));
  EXPECT_EQ(toast(), QString("Receipt sent to the printer"));
}

TEST_F(ReceiptPagesTest, CtrlPPrintsTheLastSaleWhichTakesItsNumberOnceRecorded) {
  openCounter("[]");
  // With no sale made, the shortcut answers with a toast and never gets as far as the print
  // dialog.
  QTest::keyClick(page.get(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(toast(), QString("No sale to print yet"));
  EXPECT_EQ(dialogs->printed, 0);

  auto stock = container().read(stockManageMentServiceProvider);
  stock->addToPosCart(stock->state().allStockData.dataOrNull()->at(0).copyWith(2));
  stock->updatePosPaymentType("MPESA");
  // The checkout waits for the server, so its task is kept, the request answered, and only then
  // the task awaited.
  auto sale = page->onCheckout();
  answer("/pos/place", R"({"message":"Sold","id":77})");
  awaitTask(std::move(sale));
  ASSERT_NE(page->window()->findChild<SaleReceiptOffer*>(), nullptr);
  // The answer to the sale already held id 77, yet the receipt stays without a number: it is taken
  // from the history, answered next.
  ASSERT_TRUE(page->receipts()->lastSale());
  EXPECT_EQ(page->receipts()->lastSale()->saleNumberText(), "Not synced");

  answer("/pos", kReceiptSales);  // the history after the sale holds it, and nothing older
  drainEvents();
  page->setFocus();
  QTest::keyClick(page.get(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(dialogs->printed, 1);
  const QString printed = receiptPdfText(dialogs->printTo);
  for (const char* expected : {"Sale No: 77", "Panadol Extra", "VAT included 13.79", "Ksh 100.00", "MPESA", "Amina Otieno"})
    EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n" << printed.toStdString();
}

// The history is not answered again after this sale, so the receipt is saved without a number,
// both in the suggested file name and in the text.
TEST_F(ReceiptPagesTest, TheOfferAfterASaleSavesItsReceipt) {
  openCounter("[]");
  auto stock = container().read(stockManageMentServiceProvider);
  stock->addToPosCart(stock->state().allStockData.dataOrNull()->at(0).copyWith(1));
  stock->updatePosPaymentType("CASH");
  auto sale = page->onCheckout();
  answer("/pos/place", R"({"message":"Sold","id":78})");
  awaitTask(std::move(sale));
  auto* offer = page->window()->findChild<SaleReceiptOffer*>();
  ASSERT_NE(offer, nullptr);
  QTest::mouseClick(offer->findChild<QPushButton*>("SaleReceiptSavePdf"), Qt::LeftButton);
  drainEvents();
  EXPECT_TRUE(dialogs->suggested.endsWith("Receipt not synced.pdf"));
  EXPECT_TRUE(receiptPdfText(dialogs->saveTo).contains("Sale No: Not synced"));
}

TEST_F(ReceiptPagesTest, ThePaperChosenInTheSettingsOutlivesARestart) {
  signIn();
  QWidget host;
  host.resize(900, 800);
  host.show();
  // The host owns the page and deletes it at the end of the test. The paper dialog is looked up
  // among the host's children too.
  auto* settingsPage = new SettingsPage(container(), {.push = [](const QString&) {}}, &host);
  settingsPage->resize(host.size());
  settingsPage->show();
  drainEvents();
  SettingsEntry* entry = settingsPage->screen()->entry("Receipt paper");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->findChild<QLabel*>("SettingsEntrySubtitle")->text(), "80 mm");  // the default
  QTest::mouseClick(entry, Qt::LeftButton);
  drainEvents();
  const auto opened = host.findChildren<ADialog*>();
  ASSERT_FALSE(opened.isEmpty());
  QTest::mouseClick(opened.back()->findChild<QPushButton*>("ReceiptPaper_A4"), Qt::LeftButton);
  drainEvents();
  EXPECT_EQ(container().read(settingsServiceProvider)->state().receiptPaper, ReceiptPaper::a4);
  // The entry is the same widget as before the click, so its subtitle must have been updated in
  // place.
  EXPECT_EQ(entry->findChild<QLabel*>("SettingsEntrySubtitle")->text(), "A4");

  // Reopens the storage from the same folder and reads through a new container, so the paper can
  // only come from what was stored, not from the first container's state.
  LocalStorage::instance().openAt(dir.path());  // a restart
  ProviderContainer restarted;
  EXPECT_EQ(restarted.read(settingsServiceProvider)->state().receiptPaper, ReceiptPaper::a4);
}

// An empty value, a size not offered and a lower-case "a4" all fall back to 80 mm: the stored name
// has to match exactly, including its case.
TEST_F(ReceiptPagesTest, AStoredPaperNotKnownIsTheDefault) {
  for (const char* stored : {"", "110 mm", "a4"}) {
    awaitTask(store().updateReceiptPaper(QString::fromLatin1(stored)));
    EXPECT_EQ(Settings::initial(store()).receiptPaper, ReceiptPaper::roll80) << stored;
  }
}

}  // namespace

// A receipt against the real backend: the cashier sells a taxed product, the last sale's receipt takes
// the number the server gave it, and its PDF holds the shop, the line, the VAT and the total the
// checkout charged.

#include "app/modules/pos/service/pos_service.h"
#include "app/modules/pos/view/pos_page.h"
#include "app/modules/receipts/model/receipt.h"
#include "app/modules/receipts/view/pos_receipts.h"
#include "app/modules/receipts/view/receipt_output.h"
#include "app/modules/stock_management/model/cents.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app_ui/src/sreens/pos_ui/pos_figures.h"
#include "counter_e2e_fixture.h"
#include "platform/testing/await_task.h"

#include <QProcess>
#include <QTemporaryDir>

using platform::testing::awaitTask;

namespace {

using ReceiptEndToEnd = e2e::CounterEndToEnd;

TEST_F(ReceiptEndToEnd, TheLastSalesReceiptCarriesItsNumberAndTheCheckoutsFigures) {
  const auto counter = openCounterAsCashier();
  PosPage& page = *counter;
  ASSERT_TRUE(e2e::waitUntil([&] { return stock()->state().allStockData.hasData() && sales()->state().sales.hasData(); }));
  std::optional<StockData> taxed;
  // The first match wins. A tax rate above zero gives the receipt a VAT figure to check, and three
  // units on the shelf cover the three sold below.
  for (const StockData& line : *stock()->state().allStockData.dataOrNull())
    if (!taxed && line.isTaxable == true && line.taxRate.value_or(0) > 0 && line.salePrice() && line.quantity.value_or(0) >= 3)
      taxed = line;
  ASSERT_TRUE(taxed) << "the demo shop sells a taxed product";
  stock()->addToPosCart(taxed->copyWith(3));
  stock()->updatePosPaymentType("MPESA");
  // A copy taken before the checkout, so the VAT expected below is worked out from the lines as
  // they were sold, whatever the checkout does to the cart.
  const StockList cart = stock()->state().posCart;

  awaitTask(page.onCheckout());
  ASSERT_TRUE(page.receipts()->lastSale());
  // The receipt is there once the checkout ends, but its number may follow later. Copying it
  // before this wait could leave saleNumber empty in the copy.
  ASSERT_TRUE(e2e::waitUntil([&] { return page.receipts()->lastSale()->saleNumber.has_value(); }));
  const Receipt receipt = *page.receipts()->lastSale();
  const SoldSale& recorded = sales()->state().sales.dataOrNull()->newest();
  EXPECT_EQ(receipt.saleNumber, recorded.id);
  // The VAT is checked against the cart and the total against the amount in the recorded sale,
  // both in cents, so the receipt is held to two separate sources.
  EXPECT_EQ(receipt.vatCents, cents(cartTax(cart)));
  EXPECT_EQ(receipt.totalCents, cents(*recorded.paymentAmount));

  QTemporaryDir dir;
  const QString path = dir.filePath("receipt.pdf");
  ASSERT_TRUE(writeReceiptPdf(path, receipt, ReceiptPaper::roll80, QImage()));
  QProcess pdftotext;
  // Needs the pdftotext program on the path; if it cannot start, the wait below returns false and
  // the test fails there. The "-" sends the text to standard output, and -layout keeps a label and
  // its amount on one line.
  pdftotext.start("pdftotext", {"-layout", path, "-"});
  ASSERT_TRUE(pdftotext.waitForFinished(60000));
  // Runs of spaces and line breaks shrink to one space, so the column padding between "VAT
  // included" and its amount cannot defeat the search.
  const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
  for (const QString& expected : {QStringLiteral("Sale No: ") + QString::number(*recorded.id), taxed->productName().trimmed(),
                                  QStringLiteral("VAT included ") + receiptAmount(receipt.vatCents),
                                  receiptMoney(receipt.totalCents), QStringLiteral("MPESA")})
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

}  // namespace

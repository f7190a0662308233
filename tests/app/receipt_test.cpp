// Receipts: the figures of a sale to the cent, the same from the cart as from the recorded sale, the
// number found for a sale made here, and the printed page read back from its PDF.

#include "app/modules/receipts/model/receipt.h"
#include "app/modules/receipts/model/receipt_roll_text.h"
#include "app/modules/receipts/model/recorded_sale.h"
#include "app/modules/receipts/view/receipt_output.h"
#include "app/modules/stock_management/model/pos_cart.h"
#include "app_ui/src/sreens/pos_ui/pos_figures.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

StockData receiptStockLine(const char* json) { return StockData::fromJson(Json::parse(json)); }

// Panadol on promotion (100.00 less 20.00) x 3, Amoxil at 16% VAT x 1, a syrup at 8% VAT x 2.
StockList soldCart() {
  // The lines come to 3 x 80.00, 1 x 120.00 and 2 x 35.50, or 431.00. They also differ in where
  // the strength stands: on the line, only on the product, or nowhere. The spaces around the first
  // name are there to be trimmed. Only the promoted line goes through atSalePrice, which brings
  // its price to 80.00.
  StockList cart;
  cart << atSalePrice(receiptStockLine(R"({"id": 5, "selling_price": 100.0, "promotion": true, "promotion_amt": 20.0,
      "strength": "500 MG", "product": {"id": 300, "name": " Panadol Extra ", "strength": ["500 MG"]}})")).copyWith(3)
       << receiptStockLine(R"({"id": 6, "selling_price": 120.0, "isTaxable": true, "taxRate": 16.0,
      "product": {"id": 301, "name": "Amoxil", "strength": ["250 MG"]}})").copyWith(1)
       << receiptStockLine(R"({"id": 7, "selling_price": 35.5, "isTaxable": true, "taxRate": 8.0,
      "product": {"id": 302, "name": "Benylin Syrup", "strength": []}})").copyWith(2);
  return cart;
}

const ReceiptShop kReceiptShop{QStringLiteral("Uzima Pharmacy"), QStringLiteral("Main"), QStringLiteral("Moi Avenue, Nairobi"),
                        QString()};

// The discount of 31.00 brings 431.00 down to the 400.00 paid, the same amount as in the recorded
// sale.
Receipt soldReceipt() {
  return receiptFromCart(soldCart(), 31.0, QStringLiteral("CASH"), QDateTime(QDate(2026, 12, 16), QTime(14, 5)),
                         QStringLiteral("Amina Otieno"), kReceiptShop);
}

// The same sale as the history hands it back.
DataOrderItem recordedSale() {
  // No discount and no tax rates are recorded here. The discount has to come from the gap between
  // the details, 240 + 120 + 71 = 431, and the 400 paid; the rates have to be supplied from the
  // stock.
  return DataOrderItem::fromJson(Json::parse(R"({
    "id": 1042, "order_date": "2026-12-16T14:05:00", "createdBy": "Amina Otieno",
    "payment_amount": 400.0, "payment_status": "PAID", "payment_type": "CASH",
    "orderDetails": [
      {"quantity": 3, "item_price": 80.0, "total_price": 240.0, "stocks": [{"id": 5, "selling_price": 100.0,
        "promotion": true, "promotion_amt": 20.0, "strength": "500 MG",
        "product": {"id": 300, "name": "Panadol Extra", "strength": ["500 MG"]}}]},
      {"quantity": 1, "item_price": 120.0, "total_price": 120.0, "stocks": [{"id": 6, "selling_price": 120.0,
        "promotion": false, "product": {"id": 301, "name": "Amoxil", "strength": ["250 MG"]}}]},
      {"quantity": 2, "item_price": 35.5, "total_price": 71.0, "stocks": [{"id": 7, "selling_price": 35.5,
        "product": {"id": 302, "name": "Benylin Syrup", "strength": []}}]}
    ]})"));
}

// Amounts in cents, compared as one value so that a failure shows the five figures together. The
// order of the fields matters, since the values are filled in by position.
struct Figures {
  qint64 subtotal, promotion, discount, vat, total;
  bool operator==(const Figures&) const = default;
};
Figures figures(const Receipt& r) { return {r.subtotalCents, r.promotionCents, r.discountCents, r.vatCents, r.totalCents}; }
// GoogleTest finds this by its name and argument type and uses it in failure messages, for example
// 43100/6000/3100/2181/40000.
void PrintTo(const Figures& f, std::ostream* os) {
  *os << f.subtotal << "/" << f.promotion << "/" << f.discount << "/" << f.vat << "/" << f.total;
}

// The promotion is already inside the 80.00 unit price, so the total is 43100 - 3100 = 40000
// without taking off the 6000 again. The VAT is worked out on the lines before the discount:
// 21.811 becomes 2181.
TEST(Receipt, AddsUpASaleWithADiscountAPromotionAndTaxedLinesToTheCent) {
  const Receipt receipt = soldReceipt();
  // 240.00 + 120.00 + 71.00; 60.00 of promotion inside; VAT 120 x 16/116 + 71 x 8/108 = 16.5517 + 5.2593.
  EXPECT_EQ(figures(receipt), (Figures{43100, 6000, 3100, 2181, 40000}));
  ASSERT_EQ(receipt.lines.size(), 3u);
  EXPECT_EQ(receipt.lines[0].name, "Panadol Extra");
  EXPECT_EQ(receipt.lines[0].strength, "500 MG");
  EXPECT_EQ(receipt.lines[0].unitPriceCents, 8000);
  EXPECT_EQ(receipt.lines[0].totalCents, 24000);
  EXPECT_EQ(receipt.lines[1].strength, "250 MG");  // the product's, when the line has none
  EXPECT_EQ(receipt.saleNumberText(), "Not synced");
  EXPECT_EQ(receipt.soldAtText(), "16/12/2026 14:05");
}

// Compacts the sale before making the receipt, and passes the cart's tax rates because the
// recorded lines have none. Equal figures mean that the discount and the promotion were recovered
// from the record.
TEST(Receipt, ARecordedSaleGivesTheReceiptTheCheckoutGave) {
  const Receipt recorded = receiptFromSale(SoldSaleCompactor().compact(recordedSale()), kReceiptShop, taxRatesOf(soldCart()));
  EXPECT_EQ(figures(recorded), figures(soldReceipt()));
  EXPECT_EQ(recorded.saleNumberText(), "1042");
  EXPECT_EQ(recorded.servedBy, "Amina Otieno");
  EXPECT_EQ(recorded.paymentMethod, "CASH");
  EXPECT_EQ(recorded.soldAtText(), "16/12/2026 14:05");
}

// The receipt counts in whole cents while cartTax gives a fraction, so the two could round apart.
// First cart: 7 x 19.99 = 139.93, and 139.93 x 16/116 = 19.3007, or 1930 cents.
TEST(Receipt, TheVatAgreesWithTheCheckoutsTaxToTheCent) {
  struct Case {
    double price;
    qint64 quantity;
    double rate;
  };
  const std::vector<std::vector<Case>> carts{
      {{19.99, 7, 16.0}},
      {{0.05, 3, 16.0}, {0.05, 1, 16.0}},
      {{333.33, 3, 14.0}, {12.35, 11, 16.0}, {999.99, 1, 8.0}},
      {{1234.56, 9, 16.0}, {0.01, 1, 16.0}, {45.0, 2, 0.0}},
      {{7.77, 13, 12.5}, {3.33, 3, 7.5}},
  };
  for (const auto& lines : carts) {
    StockList cart;
    for (const Case& c : lines) {
      StockData line;
      // Ids run from 1, so no two lines of a cart share one. A rate of 0 also marks the line as
      // not taxable, as for the 45.00 line.
      line.id = cart.size() + 1;
      line.sellingPrice = c.price;
      line.quantity = c.quantity;
      line.isTaxable = c.rate > 0;
      line.taxRate = c.rate;
      cart << line;
    }
    const Receipt receipt = receiptFromCart(cart, 0, QStringLiteral("MPESA"), {}, {}, kReceiptShop);
    EXPECT_EQ(receipt.vatCents, std::llround(cartTax(cart) * 100)) << lines.front().price;
  }
}

// A match needs the same amount and payment method and an id above the given one. With ids 1041
// and 1042 both matching after 1040, the higher is taken; with 1042 as the last known id, sale
// 1042 itself no longer counts.
TEST(Receipt, ASaleMadeHereFindsItsNumberInTheHistory) {
  const Receipt receipt = soldReceipt();
  // Varies only the id, the amount and the method; the lines and the time stay those of the
  // recorded sale, so a miss in the table comes from one of these three.
  const auto sale = [](qint64 id, double paid, const char* method) {
    DataOrderItem item = recordedSale();
    item.id = id;
    item.paymentAmount = paid;
    item.paymentType = QString::fromLatin1(method);
    return item;
  };
  struct Case {
    std::vector<DataOrderItem> history;
    qint64 newerThan;
    std::optional<qint64> number;
  };
  const Case cases[] = {
      {{sale(1041, 400.0, "CASH"), sale(1042, 400.0, "CASH")}, 1040, 1042},  // the newest match
      {{sale(1042, 400.0, "CASH")}, 1042, std::nullopt},                   // known before the sale
      {{sale(1043, 400.0, "MPESA")}, 1040, std::nullopt},                  // paid otherwise
      {{sale(1043, 399.99, "CASH")}, 1040, std::nullopt},                  // another amount
      {{}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const SalesList history(c.history);
    EXPECT_EQ(recordedSaleNumber(receipt, history, c.newerThan), c.number) << c.newerThan;
  }
}

// The long name has 68 characters, more than either width. "Strawberry" starts after 34 of them,
// so at 32 columns it can only show up if the name wraps instead of being cut off.
TEST(Receipt, RollLinesKeepToThePapersWidth) {
  Receipt receipt = soldReceipt();
  receipt.lines[2].name = QStringLiteral("Paracetamol Paediatric Suspension Strawberry Flavour Extra Long Name");
  receipt.servedBy = QStringLiteral("Wanjiru Kamau-Odhiambo Nyambura");
  for (int columns : {32, 48}) {
    const auto lines = receiptRollLines(receipt, columns);
    QString all;
    // The rows are joined with newlines, which simplified() later turns into single spaces along
    // with the padding. That lets one expected text, "TOTAL Ksh 400.00", serve both widths.
    for (const RollLine& line : lines) {
      EXPECT_LE(line.text.size(), columns) << line.text.toStdString();
      all += line.text + QLatin1Char('\n');
    }
    EXPECT_TRUE(all.simplified().contains("Strawberry")) << columns;
    EXPECT_TRUE(all.simplified().contains("TOTAL Ksh 400.00")) << columns;
  }
}

// Gives an empty string when the program does not start or takes longer than a minute, so the
// checks on its output fail instead of hanging.
QString runPoppler(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A small two-colour logo, wider than tall, as businesses upload them.
QImage receiptTestLogo() {
  QImage logo(240, 96, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so it is cleared before drawing; what is not painted
  // stays transparent.
  logo.fill(Qt::transparent);
  QPainter painter(&logo);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0x1B, 0x8A, 0x5A));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(0, 0, 96, 96), 18, 18);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(40, 16, 16, 64));
  painter.drawRect(QRectF(16, 40, 64, 16));
  // The shapes were drawn without a pen, but text is drawn with one, so it has to be set again
  // here.
  painter.setPen(QColor(0x1B, 0x8A, 0x5A));
  QFont font;
  font.setPixelSize(34);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRectF(104, 0, 136, 96), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("UZIMA"));
  return logo;
}

// Set SELVARINEX_SCREENSHOT_DIR to keep the PDFs, for a look.
void keepReceipt(const QString& path) {
  // Does nothing when the variable is unset or empty. QFile::copy does not overwrite, so a copy
  // kept by an earlier run is removed first.
  const QString dir = qEnvironmentVariable("SELVARINEX_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  const QString kept = QDir(dir).filePath(QStringLiteral("receipt_") + QFileInfo(path).fileName());
  QFile::remove(kept);
  QFile::copy(path, kept);
}

TEST(ReceiptPdf, EachPaperPrintsTheWholeReceipt) {
  QTemporaryDir dir;
  Receipt receipt = soldReceipt();
  // With a number set, the page must show 1042 in place of "Not synced".
  receipt.saleNumber = 1042;
  struct Case {
    ReceiptPaper paper;
    const char* pageSize;  // as pdfinfo gives it, in points
    qint64 lines;
    const char* pages;  // a pattern
  };
  // The widths are the paper's in points: 58 mm / 25.4 x 72 = 164 and 80 mm = 227. For the rolls
  // only the width is checked, as their height depends on the number of lines.
  const Case cases[] = {
      {ReceiptPaper::roll58, "164 x", 3, "1"},
      {ReceiptPaper::roll80, "227 x", 3, "1"},
      {ReceiptPaper::a4, "595 x 842 pts (A4)", 3, "1"},
      {ReceiptPaper::roll80, "227 x", 120, "1"},  // a long roll is one long page
      {ReceiptPaper::a4, "595 x 842 pts (A4)", 120, "[2-9]"},  // a long sheet breaks onto more
  };
  for (const Case& c : cases) {
    // Pads a copy with the Amoxil line up to the wanted count. The totals are left as they were,
    // so the long receipts are checked for page size and page count only.
    Receipt printed = receipt;
    while (qint64(printed.lines.size()) < c.lines) printed.lines.push_back(receipt.lines[1]);
    // The line count is part of the name because the 80 mm roll and A4 occur twice in the table
    // and would otherwise overwrite their own files.
    const QString path = dir.filePath(receiptPaperName(c.paper).remove(' ') + "_" + QString::number(c.lines) + ".pdf");
    // Short receipts carry a logo; it changes none of the texts.
    ASSERT_TRUE(writeReceiptPdf(path, printed, c.paper, c.lines == 3 ? receiptTestLogo() : QImage())) << path.toStdString();
    keepReceipt(path);
    const QString info = runPoppler("pdfinfo", {path});
    // The size is escaped because the brackets in "(A4)" are meant literally.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+") + QRegularExpression::escape(c.pageSize))))
        << info.toStdString();
    // The page count stays a pattern, so "[2-9]" works, and the newline after it keeps "1" from
    // matching 10 or more pages.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+") + c.pages + "\n"))) << info.toStdString();
    if (c.lines != 3) continue;
    const QString text = runPoppler("pdftotext", {"-layout", path, "-"}).simplified();
    for (const char* expected : {"Uzima Pharmacy", "Main", "Moi Avenue, Nairobi", "1042", "16/12/2026 14:05",
                                 "Amina Otieno", "Panadol Extra 500 MG", "Amoxil", "Benylin Syrup", "240.00", "Promotion saved 60.00",
                                 "Discount -31.00", "VAT included 21.81", "Ksh 400.00", "CASH"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << receiptPaperName(c.paper).toStdString() << ": "
                                                              << expected << "\n" << text.toStdString();
  }
}

// The folder does not exist, so the file cannot be opened; the failure has to come back as false
// for the caller to report.
TEST(ReceiptPdf, AFileThatCannotBeWrittenSaysSo) {
  EXPECT_FALSE(writeReceiptPdf(QStringLiteral("/nonexistent-folder/receipt.pdf"), soldReceipt(), ReceiptPaper::roll80, QImage()));
}

}  // namespace

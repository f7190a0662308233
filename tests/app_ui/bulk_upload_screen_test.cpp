// The stock file screen: the guide, the table of a file's rows with their statuses, in both themes. Set
// SELVARINEX_SCREENSHOT_DIR to keep the pictures for a look.

#include "app_ui/src/sreens/stock_ui/bulk_upload_ui.h"
#include "app_ui/src/sreens/stock_ui/empty_csv.h"
#include "app_ui/theme/app_theme.h"
#include "app_ui/theme/theme_switcher.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Rows of unequal length: the header and Panadol have five fields, Amoxil two, and Zinc six, the
// fifth of them empty. Panadol also has spaces to trim and a comma inside quotes.
const QByteArray kFile = "Product Ingredient,Product Brand,Quantity,Cost Price,Strength\r\n"
                         "  Panadol  ,GSK,100,12.50,\"500 MG, film\"\r\n"
                         "Amoxil,GSK\r\n"
                         "Zinc,Dawa,7,3.00,,extra\r\n";

// The counters are captured by reference, so they must outlive the screen that gets these inputs.
UIBulkUploadInputs fileInputs(int& picks, int& clears) {
  UIBulkUploadInputs inputs;
  inputs.onPick = [&picks] { ++picks; };
  inputs.onClear = [&clears] { ++clears; };
  inputs.rows = platform::readCsv(kFile);
  inputs.fileName = QStringLiteral("stock.csv");
  using Kind = UIBulkRowStatus::Kind;
  // One status for each row of the file, header included: entry 0 is the heading of the status
  // column and entry 1 belongs to Panadol.
  inputs.statuses = {{Kind::none, "Status"},
                     {Kind::ready, "Ready"},
                     {Kind::problem, "Alert quantity missing; Notification period missing"},
                     {Kind::added, "Added"}};
  inputs.summary = QStringLiteral("1 of 3 rows ready");
  // Does nothing, but is set: without a handler the upload button is off, as the table test checks
  // at its end.
  inputs.onUpload = [] {};
  inputs.onSaveProblems = [] {};
  return inputs;
}

TEST(BulkUploadScreen, TheGuideListsTheColumnsAndAsksForAFile) {
  int picks = 0, clears = 0;
  UIBulkUploadInputs inputs;
  inputs.onPick = [&picks] { ++picks; };
  UIBulkUpload screen(inputs);
  EXPECT_TRUE(screen.showsGuide());
  const QString guide = screen.findChild<QLabel*>("EmptyCsvGuide")->text();
  for (const auto& [label, explanation] : bulkStockColumns()) {
    // The guide is rich text, so the column texts must be escaped before the tags go round them.
    EXPECT_TRUE(guide.contains("<b>" + label.toHtmlEscaped() + "</b>" + explanation.toHtmlEscaped() + "<br><br>"))
        << label.toStdString();
  }
  // Pins the count, because the loop above would also pass on an empty list.
  EXPECT_EQ(bulkStockColumns().size(), 9u);
  QTest::mouseClick(screen.findChild<QPushButton*>("EmptyCsvUpload"), Qt::LeftButton);
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(clears, 0);
}

TEST(BulkUploadScreen, TheTableShowsEachRowAsReadWithItsStatusFirst) {
  int picks = 0, clears = 0;
  UIBulkUpload screen(fileInputs(picks, clears));
  EXPECT_FALSE(screen.showsGuide());
  const QAbstractItemModel* model = screen.table()->model();
  ASSERT_EQ(model->rowCount(), 4);
  ASSERT_EQ(model->columnCount(), 7);  // the status, then the widest row's six cells
  const auto cell = [&](int row, int column) { return model->index(row, column).data().toString(); };
  EXPECT_EQ(cell(1, 1), "Panadol");  // trimmed
  // The cell holds the value as a number, so 12.50 loses its last zero.
  EXPECT_EQ(cell(1, 4), "12.5");
  EXPECT_EQ(cell(1, 5), "500 MG, film");  // a quoted comma stays in its cell
  EXPECT_EQ(cell(2, 0), "Alert quantity missing; Notification period missing");
  // Rows keep their own lengths: nothing is painted beyond a row's last cell.
  EXPECT_TRUE(model->index(2, 2).data(BulkCellExistsRole).toBool());
  // Amoxil has two cells, which sit in columns 1 and 2 after the status. Column 3 is within the
  // model's seven but beyond this row.
  EXPECT_FALSE(model->index(2, 3).data(BulkCellExistsRole).toBool());
  EXPECT_TRUE(model->index(3, 6).data(BulkCellExistsRole).toBool());
  EXPECT_TRUE(model->index(0, 1).data(BulkCellHeaderRole).toBool());
  EXPECT_FALSE(model->index(1, 1).data(BulkCellHeaderRole).toBool());
  EXPECT_EQ(screen.table()->columnWidth(1), 130);

  EXPECT_EQ(screen.findChild<QLabel*>("BulkUploadSummary")->text(), "1 of 3 rows ready");
  QTest::mouseClick(screen.findChild<QToolButton*>("BulkUploadClear"), Qt::LeftButton);
  EXPECT_EQ(clears, 1);

  // New statuses after an upload.
  UIBulkUploadInputs next = fileInputs(picks, clears);
  // The rows go back in as the screen holds them, so only the statuses and the upload handler
  // differ.
  next.rows = screen.items();
  next.statuses[1] = {UIBulkRowStatus::Kind::added, "Added"};
  next.onUpload = nullptr;
  screen.setInputs(next);
  // The model was fetched before setInputs(), so the same model must go on serving the table with
  // the new values.
  EXPECT_EQ(model->index(1, 0).data().toString(), "Added");
  EXPECT_FALSE(screen.findChild<QPushButton*>("BulkUploadUpload")->isEnabled());

  UIBulkUploadInputs none;
  // With no rows the guide returns, even after a table has been shown.
  screen.setInputs(none);
  EXPECT_TRUE(screen.showsGuide());
}

class BulkUploadScreenshots : public ::testing::TestWithParam<std::pair<bool, bool>> {
 protected:
  // The theme applies to the whole application, so the light one is put back for tests that run
  // later in the same process. TearDown also runs when an ASSERT ends the test early.
  void TearDown() override { applyTheme(AppTheme::lightTheme(), false); }
};

TEST_P(BulkUploadScreenshots, BothScreensInBothThemes) {
  const auto [table, dark] = GetParam();
  applyTheme(AppTheme::of(dark), false);
  int picks = 0, clears = 0;
  UIBulkUploadInputs inputs = table ? fileInputs(picks, clears) : UIBulkUploadInputs{};
  UIBulkUpload screen(inputs);
  screen.resize(1000, 640);
  screen.show();
  // The window must be exposed and its pending events handled before the picture is taken, or the
  // layout might not be settled.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  QApplication::processEvents();
  const QImage image = screen.grab().toImage();
  if (table) {
    // The header row's cells are grey.
    const QRect header = screen.table()->visualRect(screen.table()->model()->index(0, 2));
    // The picture covers the whole screen widget, so the cell's corner is mapped from viewport to
    // screen coordinates. Going 3 pixels inwards keeps off the cell's edge.
    const QPoint inside = screen.table()->viewport()->mapTo(&screen, header.topLeft() + QPoint(3, 3));
    EXPECT_EQ(QColor(image.pixel(inside)), dark ? QColor(0x42, 0x42, 0x42) : QColor(0xE0, 0xE0, 0xE0));
  }
  if (const QString out = qEnvironmentVariable("SELVARINEX_SCREENSHOT_DIR"); !out.isEmpty()) {
    QDir().mkpath(out);
    // Screen and theme are both in the name, as in bulk-upload-table-dark.png, so the four runs do
    // not overwrite each other.
    image.save(QDir(out).filePath(QStringLiteral("bulk-upload-%1-%2.png")
                                      .arg(table ? "table" : "guide", dark ? "dark" : "light")));
  }
}

// Each pair is {table, dark}, in the order the test unpacks it.
INSTANTIATE_TEST_SUITE_P(Screens, BulkUploadScreenshots,
                         ::testing::Values(std::pair{false, false}, std::pair{false, true}, std::pair{true, false},
                                           std::pair{true, true}));

}  // namespace

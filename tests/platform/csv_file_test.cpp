/*
 * Checks reading and writing CSV: how text splits into rows and typed cells, which bytes are
 * refused, and that written rows read back the same. Most checks flatten the rows with shown() and
 * compare a single string. That form hides a cell's type, so a separate test looks into the
 * variants. CsvFileWriter is held to the output of writeCsv, byte for byte.
 */
#include "platform/csv_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::CsvCell;
using platform::CsvRows;

// The rows as the table shows them: each cell's text form, "|" between cells, "/" between rows.
QString shown(const CsvRows& rows) {
  // Meant for comparison only: a cell may itself hold "/" or a line break, as the date 01/05/2025
  // does, so the text can't be split back into rows.
  QStringList lines;
  for (const auto& row : rows) {
    QStringList cells;
    for (const CsvCell& cell : row) cells << platform::csvCellText(cell);
    lines << cells.join(QLatin1Char('|'));
  }
  return lines.join(QLatin1Char('/'));
}

// One input and its expected shown() form; `what` names the case when it fails.
struct ReadCase {
  const char* what;
  QByteArray text;
  QString rows;
};

TEST(CsvFile, ReadsRowsAsATableShowsThem) {
  // Numbers are shown by value, not as typed: 007 becomes 7, 12.50 becomes 12.5, and 1e3, being a
  // double, becomes 1000.0. An unclosed quote takes in the rest of the input, its line break
  // included.
  const ReadCase cases[] = {
      {"plain rows, LF", "Name,Qty\nPanadol,100\n", "Name|Qty/Panadol|100"},
      {"CR LF line ends", "Name,Qty\r\nPanadol,100\r\n", "Name|Qty/Panadol|100"},
      {"a quoted comma stays one cell", "\"Amoxil, 500\",3\n", "Amoxil, 500|3"},
      {"doubled quotes inside quotes", "\"say \"\"hi\"\"\",1\n", "say \"hi\"|1"},
      {"a line break inside quotes", "\"two\nlines\",1\n", "two\nlines|1"},
      {"a byte-order mark is dropped", "\xEF\xBB\xBFName,Qty\n", "Name|Qty"},
      {"numbers read as numbers", "12.50,007,-3,1e3,200.00\n", "12.5|7|-3|1000.0|200.0"},
      {"blanks around cells", "  Panadol  , 12 \n", "Panadol|12"},
      {"ragged rows keep their lengths", "a,b,c\nd\ne,f\n", "a|b|c/d/e|f"},
      {"blank lines and rows of empty cells are left out", "a,b\n\n , ,\n\nc,d", "a|b/c|d"},
      {"a quote never closed is read as far as it goes", "a,\"b,c\n", "a|b,c\n"},
      {"dates and codes stay text", "01/05/2025,250 MG,0x10\n", "01/05/2025|250 MG|0x10"},
      {"UTF-8 text", "Paracétamol,5\n", "Paracétamol|5"},
      {"nothing at all", "", ""},
  };
  // EXPECT rather than ASSERT, so one failing case doesn't hide those after it.
  for (const auto& c : cases) EXPECT_EQ(shown(platform::readCsv(c.text)), c.rows) << c.what;
}

TEST(CsvFile, NumbersKeepTheirKind) {
  const CsvRows rows = platform::readCsv("100,12.5,Panadol\n");
  ASSERT_EQ(rows.size(), 1);
  // std::get throws when the variant holds another type, so these lines check the kind as well as
  // the value: 100 is an integer, 12.5 a double.
  EXPECT_EQ(std::get<qint64>(rows[0][0]), 100);
  EXPECT_DOUBLE_EQ(std::get<double>(rows[0][1]), 12.5);
  EXPECT_EQ(std::get<QString>(rows[0][2]), "Panadol");
}

TEST(CsvFile, BytesThatAreNoUtf8AreRefused) {
  // The bytes FF and FE occur nowhere in valid UTF-8.
  EXPECT_THROW(platform::readCsv("Name,Qty\nPana\xFF\xFE dol,1\n"), platform::CsvNotText);
  // A byte-order mark doesn't excuse what follows: C3 opens a two-byte character, but 28 is no
  // continuation byte.
  EXPECT_THROW(platform::readCsv("\xEF\xBB\xBF\xC3\x28"), platform::CsvNotText);
}

TEST(CsvFile, WrittenRowsReadBackTheSame) {
  // The cells hold a comma, quotes and a line break, each of which would split or alter a cell if
  // written without quoting.
  const QList<QStringList> rows = {{"Product", "Problem"},
                                   {"Amoxil, 500", "Expiry date 31/02/2026 is not a date"},
                                   {"say \"hi\"", "two\nlines"}};
  const QByteArray file = platform::writeCsv(rows);
  EXPECT_TRUE(file.startsWith("\"Product\",\"Problem\"\r\n")) << file.toStdString();
  EXPECT_EQ(shown(platform::readCsv(file)),
            "Product|Problem/Amoxil, 500|Expiry date 31/02/2026 is not a date/say \"hi\"|two\nlines");
}

// Rows written one by one make the same file as writeCsv; the file appears only when committed.
TEST(CsvFile, AFileWrittenRowByRowAppearsWhole) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("stock.csv"));
  const QList<QStringList> rows = {{"Product", "Price"}, {"Amoxil, 500", "1234.50"}, {"say \"hi\"", "0.00"}};
  {
    // Leaves its scope without commit(), so its rows must be discarded.
    platform::CsvFileWriter dropped(path);
    for (const QStringList& row : rows) dropped.writeRow(row);
  }
  // The whole folder is checked, not just the path, so a leftover temporary file would fail too.
  EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "a writer dropped before commit leaves nothing";

  platform::CsvFileWriter writer(path);
  for (const QStringList& row : rows) writer.writeRow(row);
  // Until commit() nobody can find a half-written file under the final name.
  EXPECT_FALSE(QFile::exists(path));
  writer.commit();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), platform::writeCsv(rows));
}

}  // namespace

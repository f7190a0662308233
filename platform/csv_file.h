#pragma once
// Comma-separated files, read and written with libcsv: "," between cells, double quotes around cells
// that hold a comma, a quote or a line break, CR LF or LF line ends.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <variant>

namespace platform {

// A cell as read: a whole number, a number with a fraction, or text. "12.50" reads as 12.5.
using CsvCell = std::variant<QString, qint64, double>;
using CsvRow = QList<CsvCell>;
using CsvRows = QList<CsvRow>;

// The bytes are not UTF-8 text.
class CsvNotText : public std::runtime_error {
 public:
  CsvNotText() : std::runtime_error("The file is not UTF-8 text") {}
};

// Every row of the text in file order, each as long as it is in the file (rows may differ in length).
// A UTF-8 byte-order mark is dropped, blanks around unquoted cells too, and rows of only empty cells
// are left out. Malformed input (a quote never closed, say) is read as far as it goes. Throws
// CsvNotText for bytes that are no valid UTF-8.
CsvRows readCsv(const QByteArray& bytes);

// The cell as a table shows it: text as it stands, 12.5 for 12.50, 200.0 for a whole number written
// with a fraction.
QString csvCellText(const CsvCell& cell);

// The rows as a file: every cell quoted (quotes inside doubled), CR LF after each row.
QByteArray writeCsv(const QList<QStringList>& rows);

// A file could not be written; what() reads "Unable to write stock.csv: permission denied".
class CsvWriteFailed : public std::runtime_error {
 public:
  CsvWriteFailed(const QString& fileName, const QString& reason);
  const QString& fileName() const { return fileName_; }
  const QString& reason() const { return reason_; }

 private:
  QString fileName_;
  QString reason_;
};

// Writes a file row by row, in the format of writeCsv, without holding it in memory. The rows go to a
// temporary file beside the target, which takes the target's name only at commit(): a writer destroyed
// before (a failure, a cancelled export) leaves neither a half file nor the temporary one.
// Every failure throws CsvWriteFailed naming the file.
class CsvFileWriter {
 public:
  explicit CsvFileWriter(const QString& path);
  ~CsvFileWriter();
  CsvFileWriter(const CsvFileWriter&) = delete;
  CsvFileWriter& operator=(const CsvFileWriter&) = delete;

  void writeRow(const QStringList& cells);
  // Writes what is buffered and puts the file in place.
  void commit();
  qint64 rowsWritten() const { return rows_; }

 private:
  void flush();
  [[noreturn]] void fail();

  struct File;
  std::unique_ptr<File> file_;
  QByteArray buffer_;
  qint64 rows_ = 0;
};

}  // namespace platform

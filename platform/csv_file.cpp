/*
 * Turns CSV bytes into typed rows and rows of strings back into quoted CSV. Reading checks the
 * encoding first, then feeds libcsv, whose callbacks gather cells and rows in a Reading. Writing
 * in memory and writing to disk share appendCsvRow, so both give the same format. The file writer
 * buffers rows, passes them on in chunks and replaces the target only at commit.
 */
#include "platform/csv_file.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <csv.h>

#include <cmath>
#include <memory>

namespace platform {

namespace {

// Matches the shape before converting, so words such as nan or inf stay text. A whole number too
// big for qint64 falls through to the second pattern, where the decimal point is optional:
// 99999999999999999999 becomes the double 1e20. Text is returned with its blanks.
CsvCell cellOf(const QString& text) {
  static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
  static const QRegularExpression fraction(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
  const QString trimmed = text.trimmed();
  if (whole.match(trimmed).hasMatch()) {
    bool fits = false;
    const qint64 value = trimmed.toLongLong(&fits);
    if (fits) return value;
  }
  if (fraction.match(trimmed).hasMatch()) {
    bool read = false;
    const double value = trimmed.toDouble(&read);
    if (read && std::isfinite(value)) return value;
  }
  return text;
}

struct Reading {
  CsvRows rows;
  CsvRow row;
  bool rowHasText = false;

  static void onCell(void* data, std::size_t length, void* self) {
    auto& reading = *static_cast<Reading*>(self);
    const QString text = QString::fromUtf8(static_cast<const char*>(data), qsizetype(length));
    if (!text.trimmed().isEmpty()) reading.rowHasText = true;
    reading.row.push_back(cellOf(text));
  }

  // Resets the row even when it is left out, so the cells of a blank row do not run into the next
  // one.
  static void onRowEnd(int, void* self) {
    auto& reading = *static_cast<Reading*>(self);
    if (reading.rowHasText) reading.rows.push_back(std::move(reading.row));
    reading.row = {};
    reading.rowHasText = false;
  }
};

bool isUtf8(QByteArrayView bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The decoder is lazy: converting to QString runs it, and only then does hasError() count.
  // Stateless turns a sequence cut off at the end into an error.
  const QString text = decoder.decode(bytes);
  return !decoder.hasError();
}

struct ParserFree {
  void operator()(csv_parser* parser) const {
    csv_free(parser);
    delete parser;
  }
};

}  // namespace

CsvRows readCsv(const QByteArray& bytes) {
  QByteArrayView text(bytes);
  // Left in, the mark would stand before an opening quote, and libcsv would not take the first
  // cell as quoted.
  if (text.startsWith("\xEF\xBB\xBF")) text = text.sliced(3);
  if (!isUtf8(text)) throw CsvNotText();

  std::unique_ptr<csv_parser, ParserFree> parser(new csv_parser);
  if (csv_init(parser.get(), 0) != 0) throw std::bad_alloc();
  Reading reading;
  if (csv_parse(parser.get(), text.data(), std::size_t(text.size()), Reading::onCell, Reading::onRowEnd, &reading) !=
      std::size_t(text.size()))
    throw std::bad_alloc();  // the only failure outside strict mode
  // A last row without a line end is delivered only here.
  csv_fini(parser.get(), Reading::onCell, Reading::onRowEnd, &reading);
  return std::move(reading.rows);
}

QString csvCellText(const CsvCell& cell) {
  if (const auto* text = std::get_if<QString>(&cell)) return *text;
  if (const auto* whole = std::get_if<qint64>(&cell)) return QString::number(*whole);
  const double value = std::get<double>(cell);
  QString shown = QString::number(value, 'g', QLocale::FloatingPointShortest);
  // Keeps a fraction apart from a whole number: 200.0 prints as 200 and gets its .0 back, while
  // 1e+20 stays.
  if (!shown.contains(QLatin1Char('.')) && !shown.contains(QLatin1Char('e'))) shown += QStringLiteral(".0");
  return shown;
}

namespace {

void appendCsvRow(QByteArray& out, const QStringList& row) {
  for (qsizetype i = 0; i < row.size(); ++i) {
    if (i > 0) out += ',';
    const QByteArray cell = row[i].toUtf8();
    // Without a destination csv_write only measures: a"b needs 6 bytes, counting the outer quotes
    // and the doubled inner one.
    const std::size_t needed = csv_write(nullptr, 0, cell.constData(), std::size_t(cell.size()));
    const qsizetype at = out.size();
    out.resize(at + qsizetype(needed));
    csv_write(out.data() + at, needed, cell.constData(), std::size_t(cell.size()));
  }
  out += "\r\n";
}

// Enough rows per write that a large file costs few system calls, little enough to stay small.
constexpr qsizetype kCsvWriteChunk = 256 * 1024;

}  // namespace

QByteArray writeCsv(const QList<QStringList>& rows) {
  QByteArray out;
  for (const QStringList& row : rows) appendCsvRow(out, row);
  return out;
}

CsvWriteFailed::CsvWriteFailed(const QString& fileName, const QString& reason)
    : std::runtime_error(QStringLiteral("Unable to write %1: %2").arg(fileName, reason).toStdString()),
      fileName_(fileName),
      reason_(reason) {}

// Keeps QSaveFile out of the header; the destructor is defined below because unique_ptr needs the
// complete type to delete it.
struct CsvFileWriter::File {
  QSaveFile file;
};

CsvFileWriter::CsvFileWriter(const QString& path) : file_(std::make_unique<File>()) {
  file_->file.setFileName(path);
  if (!file_->file.open(QIODevice::WriteOnly)) fail();
}

CsvFileWriter::~CsvFileWriter() = default;  // an uncommitted QSaveFile removes its temporary file

void CsvFileWriter::writeRow(const QStringList& cells) {
  appendCsvRow(buffer_, cells);
  ++rows_;
  if (buffer_.size() >= kCsvWriteChunk) flush();
}

// Call it last: committing closes the file, so later rows could not be written.
void CsvFileWriter::commit() {
  flush();
  if (!file_->file.commit()) fail();
}

void CsvFileWriter::flush() {
  if (buffer_.isEmpty()) return;
  if (file_->file.write(buffer_) != buffer_.size()) fail();
  buffer_.clear();
}

void CsvFileWriter::fail() {
  const QSaveFile& file = file_->file;
  const QFileInfo target(file.fileName());
  QString reason;
  // The two a user can act on get plain words; anything else keeps the system's.
  if (file.error() == QFileDevice::ResourceError || file.errorString().contains(QStringLiteral("No space")))
    reason = QStringLiteral("disk full");
  else if (file.error() == QFileDevice::PermissionsError || file.errorString().contains(QStringLiteral("ermission")) ||
           (QFileInfo(target.absolutePath()).isDir() && !QFileInfo(target.absolutePath()).isWritable()))
    reason = QStringLiteral("permission denied");
  else if (!QFileInfo(target.absolutePath()).isDir())
    reason = QStringLiteral("no such folder");
  else
    reason = file.errorString().isEmpty() ? QStringLiteral("unknown error") : file.errorString();
  throw CsvWriteFailed(target.fileName(), reason);
}

}  // namespace platform

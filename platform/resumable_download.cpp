/*
 * Fetches a file piece by piece, with the size of the part file on disk as the record of progress.
 * Each round requests the range starting at that size, checks the answer with contentRangeOf and
 * appends the body with writePiece. The loop ends once that size reaches the server's total, or
 * when a 200 delivers the file whole; the part file is then measured again and moved to the
 * target.
 */
#include "platform/resumable_download.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace platform {

namespace {

struct ContentRange {
  qint64 first = 0;
  qint64 last = 0;
  qint64 total = 0;
};

// "bytes 0-99/1000"; none for anything else (an unknown total "*/..." included).
std::optional<ContentRange> contentRangeOf(const QByteArray& header) {
  // At most 18 digits per number, so toLongLong cannot overflow.
  static const QRegularExpression pattern(QStringLiteral(R"(^\s*bytes\s+(\d{1,18})-(\d{1,18})/(\d{1,18})\s*$)"));
  const auto match = pattern.match(QString::fromLatin1(header));
  if (!match.hasMatch()) return std::nullopt;
  const ContentRange range{match.captured(1).toLongLong(), match.captured(2).toLongLong(), match.captured(3).toLongLong()};
  // Both positions are inclusive and count from 0: with a total of 1000, the last one can be at
  // most 999.
  if (range.last < range.first || range.last >= range.total) return std::nullopt;
  return range;
}

void writePiece(const QString& path, const QByteArray& bytes, bool append) {
  QFile file(path);
  const auto mode = QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate);
  // QFile buffers writes, so a full disk may show up only at the flush.
  if (!file.open(mode) || file.write(bytes) != bytes.size() || !file.flush())
    throw DownloadFailed(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

}  // namespace

QCoro::Task<> downloadResumable(std::shared_ptr<HttpTransport> http, DownloadRequest request) {
  const QString part = request.target + QStringLiteral(".part");
  QDir().mkpath(QFileInfo(request.target).absolutePath());
  std::optional<qint64> total;
  bool restarted = false;

  while (true) {
    const qint64 have = QFileInfo(part).exists() ? QFileInfo(part).size() : 0;
    if (total && have == *total) break;
    // The end is inclusive: with 4194304 bytes here and pieces of the same size, this asks for
    // "bytes=4194304-8388607".
    const QByteArray range = "bytes=" + QByteArray::number(have) + "-" + QByteArray::number(have + request.pieceBytes - 1);
    HttpRequest get(QByteArrayLiteral("GET"), request.url, HttpHeaders{{QByteArrayLiteral("Range"), range}});
    const HttpResponse answer = co_await http->send(std::move(get));

    if (answer.status == 200) {  // ranges not honoured: this is the whole file
      const QByteArray announced = answer.header(QByteArrayLiteral("Content-Length"));
      if (!announced.isEmpty() && announced.toLongLong() != answer.body.size())
        throw DownloadFailed(QStringLiteral("%1 announced %2 bytes and sent %3")
                                 .arg(request.url.toString(), QString::fromLatin1(announced)).arg(answer.body.size()));
      writePiece(part, answer.body, false);
      total = answer.body.size();
      break;
    }
    // One restart per call: a second 416, or one with nothing kept, falls through to the throw
    // below.
    if (answer.status == 416 && have > 0 && !restarted) {  // the file changed under the pieces we kept
      QFile::remove(part);
      restarted = true;
      continue;
    }
    if (answer.status != 206)
      throw DownloadFailed(QStringLiteral("%1 answered %2").arg(request.url.toString()).arg(answer.status));

    const auto piece = contentRangeOf(answer.header(QByteArrayLiteral("Content-Range")));
    // The body is appended blindly, so it must start exactly at the end of the part file. A piece
    // shorter than requested is fine: the next round continues after it.
    if (!piece || piece->first != have || piece->last - piece->first + 1 != answer.body.size() ||
        (total && *total != piece->total))
      throw DownloadFailed(QStringLiteral("%1 sent a piece that does not continue the %2 bytes already here")
                               .arg(request.url.toString())
                               .arg(have));
    total = piece->total;
    writePiece(part, answer.body, true);
  }

  // The size the server announced is the size we keep; anything else is never renamed into place.
  const qint64 size = QFileInfo(part).size();
  if (!total || size != *total) {
    QFile::remove(part);
    throw DownloadFailed(QStringLiteral("%1: %2 bytes received, %3 announced").arg(request.url.toString()).arg(size).arg(total.value_or(-1)));
  }
  // QFile::rename does not overwrite an existing file, so an older target has to go first.
  QFile::remove(request.target);
  if (!QFile::rename(part, request.target))
    throw DownloadFailed(QStringLiteral("cannot move the download to %1").arg(request.target));
}

}  // namespace platform

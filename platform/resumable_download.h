#pragma once
// Downloads a large file in pieces (one Range request each) into `target`.part, resuming from the
// bytes already there, and renames it to `target` only once it holds exactly the size the server
// announced. A server that ignores ranges sends the whole file at once; that works too. An
// interrupted download (closed application, lost connection) keeps its pieces for the next try.

#include "platform/http_transport.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace platform {

class DownloadFailed : public std::runtime_error {
 public:
  explicit DownloadFailed(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

struct DownloadRequest {
  QUrl url;
  QString target;                   // the finished file; the pieces gather in target + ".part"
  qint64 pieceBytes = 4 * 1024 * 1024;
};

// Completes when `target` holds the whole file; throws DownloadFailed (an unexpected answer, a size
// that does not add up) or SocketError (no answer). The transport is shared so it outlives a
// discarded caller.
QCoro::Task<> downloadResumable(std::shared_ptr<HttpTransport> http, DownloadRequest request);

}  // namespace platform

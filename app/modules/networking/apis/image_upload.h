#pragma once
// Uploads a picture (the business logo) to the image host and gives back its public address.
//
// The host answers {"link": "..."} on 200. Any other outcome fails with a FetchDataException whose
// message is "Could not upload file"; when the host answered, its body is kept as answerBody() so
// the caller can show the host's reason ("at most 5 MB") after its own text.

#include "platform/http_transport.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class ProviderContainer;

// Who sends the upload and where: the host's root (the path "/api/upload_image" follows), the
// session's access token (the host accepts uploads only from a signed-in user, for that user) and
// the current branch, sent as X-Branch-Id like every request of a session.
struct ImageUploadTarget {
  std::shared_ptr<platform::HttpTransport> transport;
  QString host;
  QString token;
  std::optional<qint64> branchId;

  // The registry's transport and the configured image-upload host.
  static ImageUploadTarget fromRegistry(ProviderContainer& container, QString token, std::optional<qint64> branchId);
};

// Files up to this size are read on the calling thread; larger ones (which the host refuses anyway,
// with its reason) are read on a worker so the window does not freeze while they load.
inline constexpr qint64 kDirectReadLimit = 5 * 1024 * 1024;

// POSTs multipart/form-data with the text field "userid" and the file part "image" (its file name is
// the last segment of `filePath`, its content type follows the extension). Returns the "link".
QCoro::Task<QString> imageUpload(ImageUploadTarget target, QString filePath, QString userId);

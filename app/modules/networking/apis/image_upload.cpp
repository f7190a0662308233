/*
 * Sends one picture to the image host and returns the link from its answer. The file is read
 * first, on a worker when it is large, then packed into a multipart form with the user id and sent
 * with the session's token and branch. An unreadable file, a broken connection, a status other
 * than 200 and an answer without a link all end in the same exception type and message.
 */
#include "app/modules/networking/apis/image_upload.h"

#include "app/modules/networking/apis/custom_exception.h"
#include "app/modules/networking/apis/http_transport_provider.h"
#include "configuration/src/environment.h"
#include "configuration/src/json_read.h"
#include "platform/multipart_form.h"
#include "platform/off_thread.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kUploadFailedText = QStringLiteral("Could not upload file");

// The file's bytes; none when it cannot be read.
std::optional<QByteArray> readPictureFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

QCoro::Task<std::optional<QByteArray>> readPictureBytes(QString path) {
  // A file of exactly 5 * 1024 * 1024 = 5242880 bytes is still read directly. A missing file has
  // size 0, so it takes this path too and gives none when it fails to open.
  if (QFileInfo(path).size() <= kDirectReadLimit) co_return readPictureFile(path);
  auto read = [path] { return readPictureFile(path); };  // named: see platform/off_thread.h
  co_return co_await platform::offThread(std::move(read));
}

// The "link" of a 200 answer; a body without one is no upload.
QString uploadedLink(const QByteArray& body) {
  // With exceptions switched off, malformed JSON gives a discarded value, which is not an object
  // and so reaches the throw below.
  const Json answer = Json::parse(body.begin(), body.end(), nullptr, false);
  if (answer.is_object()) {
    const auto link = answer.find("link");
    if (link != answer.end() && link->is_string()) return QString::fromStdString(link->get<std::string>());
  }
  throw FetchDataException(kUploadFailedText);
}

}  // namespace

ImageUploadTarget ImageUploadTarget::fromRegistry(ProviderContainer& container, QString token,
                                                  std::optional<qint64> branchId) {
  return ImageUploadTarget{container.read(httpTransportProvider), AppConfig::instance().imageUploadHost, std::move(token),
                           branchId};
}

// The parameters are taken by value because the coroutine uses them after it has been suspended,
// when the caller's own objects may be gone.
QCoro::Task<QString> imageUpload(ImageUploadTarget target, QString filePath, QString userId) {
  const std::optional<QByteArray> bytes = co_await readPictureBytes(filePath);
  if (!bytes) throw FetchDataException(kUploadFailedText);

  const QString fileName = QFileInfo(filePath).fileName();
  platform::MultipartForm form;
  form.addField("userid", userId);
  form.addFile("image", fileName, platform::contentTypeForFileName(fileName), *bytes);
  platform::HttpHeaders headers{{"Accept", "application/json"},
                                {"Authorization", "Bearer " + target.token.toUtf8()}};
  if (target.branchId) headers.append({"X-Branch-Id", QByteArray::number(*target.branchId)});
  const platform::HttpRequest request = form.toRequest(QUrl(target.host + QStringLiteral("/api/upload_image")), headers);

  platform::HttpResponse response;
  try {
    response = co_await target.transport->send(request);
  } catch (const platform::SocketError&) {
    throw FetchDataException(kUploadFailedText);
  }
  // Here the host's body goes along with the exception; a 200 answer without a usable link fails
  // in uploadedLink() with no body attached.
  if (response.status != 200) throw FetchDataException(kUploadFailedText, QString::fromUtf8(response.body));
  co_return uploadedLink(response.body);
}

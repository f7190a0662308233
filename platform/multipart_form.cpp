/*
 * Builds a multipart/form-data body by appending each part to one byte array, opened by the
 * boundary line and ended by CRLF. body() adds the closing boundary to a copy, so a form can still
 * take parts afterwards. toRequest() takes header and body from the same object, which keeps their
 * boundaries equal.
 */
#include "platform/multipart_form.h"

#include <QMimeDatabase>
#include <QRandomGenerator>

namespace platform {
namespace {

QByteArray randomBoundary() {
  QByteArray random(24, Qt::Uninitialized);
  // fillRange() counts quint32 elements, not bytes: 24 / 4 = 6. The hex form then has 48
  // characters.
  QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
  return "----selvarinex" + random.toHex();
}

// Quotes a parameter value of Content-Disposition; quotes and line breaks cannot appear raw.
QByteArray quoted(const QByteArray& value) {
  QByteArray escaped = value;
  // A name such as a"b is sent as "a%22b", so it cannot end the parameter or the header line
  // early.
  escaped.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
  return '"' + escaped + '"';
}

}  // namespace

MultipartForm::MultipartForm() : MultipartForm(randomBoundary()) {}

MultipartForm::MultipartForm(QByteArray boundary) : m_boundary(std::move(boundary)) {}

MultipartForm& MultipartForm::addField(const QByteArray& name, const QString& value) {
  m_parts += "--" + m_boundary + "\r\n";
  m_parts += "Content-Disposition: form-data; name=" + quoted(name) + "\r\n\r\n";
  m_parts += value.toUtf8() + "\r\n";
  return *this;
}

MultipartForm& MultipartForm::addFile(const QByteArray& name, const QString& fileName, const QByteArray& contentType,
                                      const QByteArray& bytes) {
  m_parts += "--" + m_boundary + "\r\n";
  m_parts += "Content-Disposition: form-data; name=" + quoted(name) + "; filename=" + quoted(fileName.toUtf8()) + "\r\n";
  m_parts += "Content-Type: " + contentType + "\r\n\r\n";
  // The bytes go in unencoded, so the boundary must not occur inside them.
  m_parts += bytes + "\r\n";
  return *this;
}

QByteArray MultipartForm::contentType() const { return "multipart/form-data; boundary=" + m_boundary; }

QByteArray MultipartForm::body() const { return m_parts + "--" + m_boundary + "--\r\n"; }

HttpRequest MultipartForm::toRequest(const QUrl& url, HttpHeaders headers) const {
  headers.append({QByteArrayLiteral("Content-Type"), contentType()});
  return HttpRequest{"POST", url, std::move(headers), body()};
}

QByteArray contentTypeForFileName(const QString& fileName) {
  // Matching by extension looks at the name alone, so the file need not exist.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
  if (!type.isValid() || type.isDefault()) return QByteArrayLiteral("application/octet-stream");
  return type.name().toUtf8();
}

}  // namespace platform

#pragma once
// A multipart/form-data body (text fields and files) for uploads over HttpTransport.

#include "platform/http_transport.h"

#include <QByteArray>
#include <QString>

namespace platform {

class MultipartForm {
 public:
  // A random boundary; pass one to get reproducible bytes.
  MultipartForm();
  explicit MultipartForm(QByteArray boundary);

  // Adds a text field.
  MultipartForm& addField(const QByteArray& name, const QString& value);
  // Adds a file part with its file name and content type.
  MultipartForm& addFile(const QByteArray& name, const QString& fileName, const QByteArray& contentType,
                         const QByteArray& bytes);

  // "multipart/form-data; boundary=...".
  QByteArray contentType() const;
  // The encoded body, closing boundary included.
  QByteArray body() const;

  // A POST of this form: `headers` in order, then the Content-Type header of the form.
  HttpRequest toRequest(const QUrl& url, HttpHeaders headers = {}) const;

 private:
  QByteArray m_boundary;
  QByteArray m_parts;
};

// The content type for a file name's extension ("image/png"), "application/octet-stream" when unknown.
QByteArray contentTypeForFileName(const QString& fileName);

}  // namespace platform

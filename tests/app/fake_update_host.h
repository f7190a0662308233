/*
 * Plays a download server in memory: published files sit in a map, and a responder looks up the
 * requested name and returns the whole file, a part of it or an error. A test makes a KeyPair,
 * publishes an installer signed with it and connects the host with serveThrough. The map and the
 * flags are read at each request, so a test can change them between two requests. The responder
 * keeps a pointer to the host, which must therefore outlive its use by the transport.
 */
#pragma once
// A static file host for the update tests, answering through a FakeHttpTransport: files by name
// under one folder, one byte range honoured, and ways to misbehave.

#include "platform/fake_http_transport.h"

#include <QByteArray>
#include <QMap>
#include <QRegularExpression>
#include <QString>

#include <sodium.h>

namespace update_testing {

inline const QString kFolder = QStringLiteral("http://updates.test/downloads/");

struct KeyPair {
  QString publicKey;  // base64
  QByteArray secretKey;

  static KeyPair make() {
    // libsodium has to be initialised before its other calls. A repeated call returns 1, so only a
    // negative result is a failure, and the pair is then empty.
    if (sodium_init() < 0) return {};
    unsigned char publicBytes[crypto_sign_PUBLICKEYBYTES];
    QByteArray secret(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_keypair(publicBytes, reinterpret_cast<unsigned char*>(secret.data()));
    return {QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(publicBytes), sizeof publicBytes).toBase64()),
            secret};
  }
  // Needs a pair that make filled, because libsodium reads a full-length secret key from the
  // pointer. The signature is raw bytes, kept apart from the data.
  QByteArray sign(const QByteArray& bytes) const {
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return signature;
  }
};

class FakeUpdateHost {
 public:
  QMap<QString, QByteArray> files;  // name below kFolder -> bytes
  bool unreachable = false;
  bool honoursRanges = true;
  QList<QByteArray> ranges;         // the Range header of every installer request, in order

  // Publishes `version`, the installer and its signature made with `key`.
  void publish(const QString& version, const QByteArray& installer, const KeyPair& key) {
    files[QStringLiteral("desktopversion")] = version.toUtf8();
    files[QStringLiteral("app.deb")] = installer;
    files[QStringLiteral("app.deb.sig")] = key.sign(installer);
  }

  void serveThrough(platform::FakeHttpTransport& http) {
    http.setResponder([this](const platform::HttpRequest& request) -> std::optional<platform::HttpResponse> {
      // A host that cannot be reached gives no HTTP status at all, so this throws where the cases
      // below answer.
      if (unreachable) throw platform::SocketError(QStringLiteral("Host not found"));
      return answer(request);
    });
  }

 private:
  platform::HttpResponse answer(const platform::HttpRequest& request) {
    const QString url = request.url.toString();
    if (!url.startsWith(kFolder)) return {404};
    const QString name = url.mid(kFolder.size());
    if (!files.contains(name)) return {404, R"({"message": "Nothing is published"})"};
    const QByteArray bytes = files[name];
    const QByteArray range = request.header("Range");
    // Noted before the range is judged, so ignored and refused ranges are listed as well.
    if (name == QLatin1String("app.deb")) ranges.append(range);
    static const QRegularExpression pattern(QStringLiteral(R"(^bytes=(\d+)-(\d+)$)"));
    const auto match = pattern.match(QString::fromLatin1(range));
    // Only a range with both ends is honoured; "bytes=5-" gets the whole file with a 200.
    if (!honoursRanges || !match.hasMatch()) return {200, bytes};
    const qint64 first = match.captured(1).toLongLong();
    if (first >= bytes.size()) return {416};
    // The last byte is inclusive and cut to the file's end: of 10 bytes, "bytes=4-99" gives 4 to
    // 9, which is six bytes.
    const qint64 last = std::min<qint64>(match.captured(2).toLongLong(), bytes.size() - 1);
    platform::HttpHeaders headers{{"Content-Range", "bytes " + QByteArray::number(first) + "-" + QByteArray::number(last) +
                                                        "/" + QByteArray::number(bytes.size())}};
    return {206, bytes.mid(first, last - first + 1), headers};
  }
};

}  // namespace update_testing

/*
 * Checks a detached signature over a whole file with libsodium; each step that fails, from
 * decoding the key to mapping the file, gives the same false as a wrong signature.
 */
#include "platform/file_signature.h"

#include <QFile>

#include <sodium.h>

namespace platform {

bool verifyFileSignature(const QString& path, const QByteArray& signature, const QString& publicKeyBase64) {
  if (sodium_init() < 0) return false;
  const QByteArray::FromBase64Result key =
      QByteArray::fromBase64Encoding(publicKeyBase64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // libsodium takes the key and signature as bare pointers without lengths, so wrong sizes must be
  // turned away before the call.
  if (!key || key.decoded.size() != crypto_sign_PUBLICKEYBYTES || signature.size() != crypto_sign_BYTES) return false;

  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const auto* signatureBytes = reinterpret_cast<const unsigned char*>(signature.constData());
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.decoded.constData());
  const qint64 size = file.size();
  // An empty file cannot be mapped, yet it can be signed, so it is verified as a message of length
  // 0.
  if (size == 0) return crypto_sign_verify_detached(signatureBytes, nullptr, 0, keyBytes) == 0;
  // Mapped rather than read: installers are tens of megabytes.
  const uchar* bytes = file.map(0, size);
  if (!bytes) return false;
  const bool verified = crypto_sign_verify_detached(signatureBytes, bytes, static_cast<unsigned long long>(size), keyBytes) == 0;
  file.unmap(const_cast<uchar*>(bytes));
  return verified;
}

}  // namespace platform

/*
 * Turns a short text into a prefixed base64 string and back, with the encryption chosen at compile
 * time: DPAPI on Windows, libsodium's secretbox elsewhere. Off Windows, protect() creates the key
 * file when it can read no usable one, while unprotect() only reads it and gives none without it.
 * A failure to seal throws SecretError; a text that cannot be opened gives nullopt.
 */
#include "platform/secret.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#include <dpapi.h>
#ifdef _MSC_VER
#pragma comment(lib, "crypt32")
#endif
#else
#include <sodium.h>
#endif

namespace platform {

namespace {

#ifdef Q_OS_WIN
const QString kPrefix = QStringLiteral("dpapi1:");
#else
const QString kPrefix = QStringLiteral("sbx1:");
#endif

// Returns empty bytes both for a missing prefix and for malformed base64, so callers only test the
// size. The abort option matters: by default Qt skips invalid characters and would hand on altered
// bytes.
QByteArray decodeSealed(const QString& sealed) {
  if (!sealed.startsWith(kPrefix)) return {};
  const auto decoded = QByteArray::fromBase64Encoding(sealed.mid(kPrefix.size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  return decoded ? *decoded : QByteArray();
}

QString encodeSealed(const QByteArray& bytes) { return kPrefix + QString::fromLatin1(bytes.toBase64()); }

#ifndef Q_OS_WIN

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The key, wiped from memory when it goes out of scope.
class Key {
 public:
  Key() : bytes_(crypto_secretbox_KEYBYTES, '\0') {}
  ~Key() { sodium_memzero(bytes_.data(), size_t(bytes_.size())); }
  // If a copy shared the QByteArray buffer, data() in the destructor would detach and wipe the new
  // buffer, not the original.
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  unsigned char* data() { return reinterpret_cast<unsigned char*>(bytes_.data()); }
  const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(bytes_.constData()); }

 private:
  QByteArray bytes_;
};

void initSodium() {
  if (sodium_init() < 0) throw SecretError("libsodium could not be initialised");
}

bool readKey(const QString& path, Key& key) {
  QFile file(path);
  // size() is 0 for a missing file, so first use and a truncated key both end here with false.
  if (file.size() != qint64(crypto_secretbox_KEYBYTES) || !file.open(QIODevice::ReadOnly)) return false;
  // A key file someone else can read protects nothing; close it up again.
  if (file.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) file.setPermissions(kOwnerOnly);
  return file.read(reinterpret_cast<char*>(key.data()), crypto_secretbox_KEYBYTES) == qint64(crypto_secretbox_KEYBYTES);
}

// NewOnly refuses an existing file, so an old one has to be removed first. flush() belongs to the
// condition because write() may only fill Qt's buffer, hiding a full disk. A partial file is
// deleted before the throw.
void createKey(const QString& path, Key& key) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  // A damaged key file cannot open anything sealed under it, so a new key loses nothing.
  if (QFile::exists(path)) QFile::remove(path);
  randombytes_buf(key.data(), crypto_secretbox_KEYBYTES);
  QFile file(path);
  // Created with owner-only permissions from the start, never readable by others even briefly.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly) ||
      file.write(reinterpret_cast<const char*>(key.data()), crypto_secretbox_KEYBYTES) !=
          qint64(crypto_secretbox_KEYBYTES) ||
      !file.flush()) {
    file.close();
    QFile::remove(path);
    throw SecretError("cannot write the secret key file " + path.toStdString());
  }
}

#endif

}  // namespace

SecretProtector::SecretProtector(const QString& keyDirectory) : keyDirectory_(keyDirectory) {}

QString SecretProtector::keyFilePath() const { return QDir(keyDirectory_).filePath(QStringLiteral("secret.key")); }

// Tests the prefix only, so true does not mean that unprotect() will succeed.
bool SecretProtector::looksSealed(const QString& text) { return text.startsWith(kPrefix); }

#ifdef Q_OS_WIN

QString SecretProtector::protect(const QString& plain) const {
  QByteArray utf8 = plain.toUtf8();
  DATA_BLOB in{DWORD(utf8.size()), reinterpret_cast<BYTE*>(utf8.data())};
  DATA_BLOB out{};
  // The flag makes the call fail rather than show a prompt. On success DPAPI allocates out.pbData,
  // which has to be released with LocalFree.
  if (!CryptProtectData(&in, L"Selvarinex", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
    throw SecretError("CryptProtectData failed");
  const QByteArray sealed(reinterpret_cast<const char*>(out.pbData), int(out.cbData));
  LocalFree(out.pbData);
  SecureZeroMemory(utf8.data(), size_t(utf8.size()));
  return encodeSealed(sealed);
}

std::optional<QString> SecretProtector::unprotect(const QString& sealed) const {
  QByteArray bytes = decodeSealed(sealed);
  if (bytes.isEmpty()) return std::nullopt;
  DATA_BLOB in{DWORD(bytes.size()), reinterpret_cast<BYTE*>(bytes.data())};
  DATA_BLOB out{};
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) return std::nullopt;
  const QString plain = QString::fromUtf8(reinterpret_cast<const char*>(out.pbData), int(out.cbData));
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return plain;
}

#else

QString SecretProtector::protect(const QString& plain) const {
  initSodium();
  Key key;
  if (!readKey(keyFilePath(), key)) createKey(keyFilePath(), key);
  const QByteArray message = plain.toUtf8();
  // Layout: nonce, then MAC and ciphertext. With 24 nonce and 16 MAC bytes, a 5-byte text takes 45
  // bytes, or 60 base64 characters after the prefix.
  QByteArray sealed(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + message.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
  // A nonce must not repeat under the same key. It is stored unencrypted in front because
  // unprotect() needs it to open the box.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(message.constData()),
                        size_t(message.size()), nonce, key.data());
  return encodeSealed(sealed);
}

std::optional<QString> SecretProtector::unprotect(const QString& sealed) const {
  const QByteArray bytes = decodeSealed(sealed);
  // Also catches the empty result of decodeSealed(), and keeps the unsigned subtractions below
  // from wrapping. Exactly 40 bytes can be valid: that is a sealed empty string.
  if (bytes.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)) return std::nullopt;
  initSodium();
  Key key;
  if (!readKey(keyFilePath(), key)) return std::nullopt;
  const auto* nonce = reinterpret_cast<const unsigned char*>(bytes.constData());
  const auto* box = nonce + crypto_secretbox_NONCEBYTES;
  const size_t boxSize = size_t(bytes.size()) - crypto_secretbox_NONCEBYTES;
  QByteArray plain(qsizetype(boxSize - crypto_secretbox_MACBYTES), '\0');
  // The MAC is checked first, so altered bytes or a different key give none instead of garbage
  // text.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box, boxSize, nonce, key.data()) != 0)
    return std::nullopt;
  const QString text = QString::fromUtf8(plain);
  sodium_memzero(plain.data(), size_t(plain.size()));
  return text;
}

#endif

}  // namespace platform

/*
 * Makes Ed25519 key pairs, signs files with them and verifies the signatures, all through
 * libsodium. Keys travel as base64 text and signatures as raw bytes, so only keys pass through the
 * base64 helpers. Each public function starts libsodium itself, so callers need no set-up and may
 * call them in any order. Failures throw ReleaseSigningError, but a malformed public key or a
 * signature of the wrong length simply fails verification.
 */
#include "server/release/release_signing.h"

#include <sodium.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace selvarinex::server {

namespace {

// sodium_init returns 1 when the library is already running, so only a negative result is a
// failure and repeated calls are fine.
void startSodium() {
  if (sodium_init() < 0) throw ReleaseSigningError("libsodium failed to start");
}

std::string toBase64(const unsigned char* bytes, std::size_t size) {
  // The encoded length counts the terminating null, which the resize below takes off again. A
  // 32-byte public key needs a buffer of 45 and ends as 44 characters.
  std::string text(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
  text.resize(std::strlen(text.c_str()));
  return text;
}

// Decoded bytes never outnumber the characters they came from, so a buffer of the text's size is
// enough. White space is skipped, which lets the newline that createReleaseKey adds pass. Empty
// text decodes to zero bytes without an error, so callers must check the length.
std::vector<unsigned char> fromBase64(const std::string& text) {
  std::vector<unsigned char> bytes(text.size());
  std::size_t size = 0;
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), " \t\r\n", &size, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0)
    throw ReleaseSigningError("not base64");
  bytes.resize(size);
  return bytes;
}

std::string readWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ReleaseSigningError("cannot read " + file.string() + ": " + std::strerror(errno));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<unsigned char> readSecretKey(const std::filesystem::path& keyFile) {
  std::vector<unsigned char> key;
  try {
    key = fromBase64(readWhole(keyFile));
  } catch (const ReleaseSigningError&) {
    throw ReleaseSigningError(keyFile.string() + " is not a release key (base64 text expected)");
  }
  // The signing functions take a bare pointer and read a full key from it, so a shorter one has to
  // be stopped here.
  if (key.size() != crypto_sign_SECRETKEYBYTES)
    throw ReleaseSigningError(keyFile.string() + " is not a release key: it holds " + std::to_string(key.size()) +
                              " bytes, a key has " + std::to_string(crypto_sign_SECRETKEYBYTES));
  return key;
}

// Writes `bytes` under a temporary name beside `target`, then renames it over `target`.
void writeWhole(const std::filesystem::path& target, const std::string& bytes) {
  const std::filesystem::path partial = target.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings buffered write errors to light; the stream's destructor would swallow
    // them. The inner block then closes the file before it is renamed.
    if (!out.flush()) throw ReleaseSigningError("cannot write " + partial.string() + ": " + std::strerror(errno));
  }
  std::error_code failed;
  // Both names are in one folder, so the rename replaces the target in a single step and a reader
  // finds either the old file or the complete new one.
  std::filesystem::rename(partial, target, failed);
  if (failed) {
    std::filesystem::remove(partial, failed);
    throw ReleaseSigningError("cannot write " + target.string());
  }
}

}  // namespace

std::string createReleaseKey(const std::filesystem::path& keyFile) {
  startSodium();
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(publicKey, secretKey);
  const std::string text = toBase64(secretKey, sizeof secretKey) + "\n";
  sodium_memzero(secretKey, sizeof secretKey);

  // O_EXCL: a key already there may be the one installations trust.
  const int fd = ::open(keyFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    // Saved at once, because building the message may change errno.
    const int error = errno;
    if (error == EEXIST)
      throw ReleaseSigningError(keyFile.string() + " already exists; a new key goes to a new file");
    throw ReleaseSigningError("cannot create " + keyFile.string() + ": " + std::strerror(error));
  }
  // A short write counts as a failure too, since part of a key is useless.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  if (!written) {
    // Without this removal the incomplete file would make O_EXCL refuse the next attempt at the
    // same path.
    std::filesystem::remove(keyFile);
    throw ReleaseSigningError("cannot write " + keyFile.string());
  }
  return toBase64(publicKey, sizeof publicKey);
}

std::string releasePublicKey(const std::filesystem::path& keyFile) {
  startSodium();
  std::vector<unsigned char> secretKey = readSecretKey(keyFile);
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  // An Ed25519 secret key in libsodium's format contains its public key, so no other file is
  // needed.
  crypto_sign_ed25519_sk_to_pk(publicKey, secretKey.data());
  sodium_memzero(secretKey.data(), secretKey.size());
  return toBase64(publicKey, sizeof publicKey);
}

std::filesystem::path signRelease(const std::filesystem::path& file, const std::filesystem::path& keyFile) {
  startSodium();
  std::vector<unsigned char> secretKey = readSecretKey(keyFile);
  const std::string content = readWhole(file);
  unsigned char signature[crypto_sign_BYTES];
  // The signature covers the content alone, not the file's name, so renaming the file leaves it
  // valid.
  crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(content.data()), content.size(),
                       secretKey.data());
  sodium_memzero(secretKey.data(), secretKey.size());
  const std::filesystem::path signatureFile = file.string() + ".sig";
  writeWhole(signatureFile, std::string(reinterpret_cast<const char*>(signature), sizeof signature));
  return signatureFile;
}

bool verifyRelease(const std::string& content, const std::string& signature, const std::string& publicKey) {
  startSodium();
  std::vector<unsigned char> key;
  try {
    key = fromBase64(publicKey);
  } catch (const ReleaseSigningError&) {
    return false;
  }
  // The verifying call reads fixed sizes from both pointers, so the lengths must match exactly
  // before it runs.
  if (key.size() != crypto_sign_PUBLICKEYBYTES || signature.size() != crypto_sign_BYTES) return false;
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                     reinterpret_cast<const unsigned char*>(content.data()), content.size(),
                                     key.data()) == 0;
}

}  // namespace selvarinex::server

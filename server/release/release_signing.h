#pragma once
// Ed25519 signatures of the desktop installers published under /downloads/. The application runs a
// downloaded installer only when its signature verifies against the public key it is configured
// with, so the secret key never lives on the server that serves the files.
//
// Key file: the libsodium secret key (64 bytes) in base64 on one line, readable by its owner only.
// Signature file: FILE.sig, the 64 raw bytes of the detached signature over the whole file.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace selvarinex::server {

class ReleaseSigningError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Makes a new key pair, writes the secret key to `keyFile` (mode 0600; an existing file is refused,
// so a key in use is never replaced by accident) and returns the public key in base64.
std::string createReleaseKey(const std::filesystem::path& keyFile);

// The public key (base64) of the secret key in `keyFile`.
std::string releasePublicKey(const std::filesystem::path& keyFile);

// Signs `file` with the key in `keyFile` and writes the signature beside it as `file`.sig, whole or
// not at all. Returns the signature's path.
std::filesystem::path signRelease(const std::filesystem::path& file, const std::filesystem::path& keyFile);

// True when `signature` (64 raw bytes) signs `content` for the base64 `publicKey`.
bool verifyRelease(const std::string& content, const std::string& signature, const std::string& publicKey);

}  // namespace selvarinex::server

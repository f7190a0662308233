#pragma once
// Ed25519 detached signatures over whole files (libsodium): the check that a downloaded program is
// the one its publisher signed before anything runs it.

#include <QByteArray>
#include <QString>

namespace platform {

// True when `signature` (64 raw bytes) signs the whole file at `path` for the public key
// `publicKeyBase64` (32 bytes in standard base64). False for an unreadable file, a signature or key of
// the wrong size or encoding, and of course for bytes the key did not sign.
bool verifyFileSignature(const QString& path, const QByteArray& signature, const QString& publicKeyBase64);

}  // namespace platform

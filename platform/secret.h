#pragma once
// Protection of small secrets at rest (a remembered password), bound to the operating-system user:
// DPAPI on Windows; elsewhere libsodium's secretbox under a random key kept in a file only the user
// can read (mode 0600), next to the preferences. The sealed form is plain ASCII, safe to store in the
// preferences file.

#include "platform/preferences.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace platform {

class SecretError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SecretProtector {
 public:
  // keyDirectory holds the key file; it is created on the first protect().
  explicit SecretProtector(const QString& keyDirectory = preferencesDirectory());

  // Throws SecretError when the key cannot be created or read.
  QString protect(const QString& plain) const;
  // None when the text is damaged, was sealed under another key or user, or is not a sealed text.
  std::optional<QString> unprotect(const QString& sealed) const;

  // Whether the text has the shape of a sealed secret (as opposed to a legacy plain value).
  static bool looksSealed(const QString& text);

  QString keyFilePath() const;

 private:
  QString keyDirectory_;
};

}  // namespace platform

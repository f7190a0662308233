#pragma once
// The persistent key-value store of the signed-in operating-system user: one INI file, read and
// written synchronously on the UI thread.

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class QSettings;

namespace platform {

// Folder of the preferences file and its companions (secret key, settings overrides):
// $SELVARINEX_HOME when set (tests, portable installs), otherwise the application's config location.
QString preferencesDirectory();

class Preferences {
 public:
  // Opens (or creates) "preferences.ini" in the folder, creating the folder when needed.
  explicit Preferences(const QString& directory = preferencesDirectory());
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  QString directory() const { return directory_; }
  QString filePath() const;

  bool contains(const QString& key) const;
  // The stored value (INI files keep every value as text), none when the key is absent.
  std::optional<QVariant> value(const QString& key) const;
  std::optional<QString> text(const QString& key) const;

  // Whether the file can be written: a probe value is stored and removed again.
  bool canWrite();

  // Each write is flushed to disk at once; the result says whether the file accepted it.
  bool setValue(const QString& key, const QVariant& value);
  bool remove(const QString& key);

 private:
  bool flush();

  QString directory_;
  std::unique_ptr<QSettings> settings_;
};

}  // namespace platform

/*
 * Stores key-value settings in one INI file and writes them through: setValue() and remove() both
 * end in flush(), which syncs and turns the QSettings status into the returned bool. Reads check
 * for the key first, so an absent key gives nullopt and not an invalid QVariant.
 */
#include "platform/preferences.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

QString preferencesDirectory() {
  const QString home = qEnvironmentVariable("SELVARINEX_HOME");
  // A relative path is resolved against the current working directory.
  if (!home.isEmpty()) return QDir(home).absolutePath();
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

Preferences::Preferences(const QString& directory) : directory_(QDir(directory).absolutePath()) {
  QDir().mkpath(directory_);
  settings_ = std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}

Preferences::~Preferences() = default;

QString Preferences::filePath() const { return QDir(directory_).filePath(QStringLiteral("preferences.ini")); }

bool Preferences::contains(const QString& key) const { return settings_->contains(key); }

std::optional<QVariant> Preferences::value(const QString& key) const {
  if (!settings_->contains(key)) return std::nullopt;
  return settings_->value(key);
}

std::optional<QString> Preferences::text(const QString& key) const {
  const auto stored = value(key);
  if (!stored) return std::nullopt;
  return stored->toString();
}

bool Preferences::canWrite() {
  const QString probe = QStringLiteral("writable-probe");
  const bool written = setValue(probe, true);
  // remove() stands first so that it runs even when the write failed; the other order would skip
  // it.
  return remove(probe) && written;
}

bool Preferences::setValue(const QString& key, const QVariant& value) {
  settings_->setValue(key, value);
  return flush();
}

bool Preferences::remove(const QString& key) {
  settings_->remove(key);
  return flush();
}

bool Preferences::flush() {
  settings_->sync();
  // sync() returns nothing, so a failed write shows only in the status.
  return settings_->status() == QSettings::NoError;
}

}  // namespace platform

#include "app/modules/local_storage/storage.h"

#include <stdexcept>

Environment& Environment::instance() {
  static Environment environment;
  return environment;
}

LocalStorage& LocalStorage::instance() {
  static LocalStorage storage;
  return storage;
}

QCoro::Task<> LocalStorage::initialize() {
  // Thrown at the call, not stored in the task, so a misuse cannot go unnoticed.
  if (nosql_) throw std::logic_error("LocalStorage::initialize called twice");
  openAt(platform::preferencesDirectory());
  return []() -> QCoro::Task<> { co_return; }();
}

NoSQLDb& LocalStorage::nosql() const {
  if (!nosql_) throw std::logic_error("LocalStorage used before initialize");
  return *nosql_;
}

void LocalStorage::openAt(const QString& directory) {
  auto preferences = std::make_unique<platform::Preferences>(directory);
  // Found out now rather than at the first sign-in, which would seem to succeed and then lose the user.
  if (!preferences->canWrite()) throw StoreUnavailable(preferences->directory());
  nosql_ = std::make_unique<NoSQLDb>(std::move(preferences), platform::SecretProtector(directory));
}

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
  nosql_ = std::make_unique<NoSQLDb>(std::make_unique<platform::Preferences>(directory),
                                     platform::SecretProtector(directory));
}

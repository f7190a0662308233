#pragma once
// The process-wide session store, opened once at start-up before anything is shown.

#include "app/modules/local_storage/nosql_db.h"
#include "app/modules/local_storage/store_unavailable.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

// Names the deployment; the name is part of every stored key.
class Environment {
 public:
  static Environment& instance();
  const QString& environmentName() const { return name_; }

 private:
  Environment() = default;
  QString name_ = QStringLiteral("Prod");
};

class LocalStorage {
 public:
  static LocalStorage& instance();

  // Opens the preferences store in the preferences folder. Runs once; a second call is a programming
  // error and throws std::logic_error at the call. Throws StoreUnavailable at the call when the folder
  // cannot be written: start-up stops.
  QCoro::Task<> initialize();
  bool isInitialized() const { return nosql_ != nullptr; }
  // The store; using it before initialize() is a programming error and throws std::logic_error.
  NoSQLDb& nosql() const;

  // Tests and tools: (re)opens the store in the given folder, whatever happened before. Throws
  // StoreUnavailable (and keeps the store it had) when the folder cannot be written.
  void openAt(const QString& directory);

 private:
  LocalStorage() = default;
  std::unique_ptr<NoSQLDb> nosql_;
};

#pragma once
// Test helpers: run a task to completion inside a test, and let queued work happen.

#include <QCoreApplication>
#include <QEvent>

#include <qcoro/qcorotask.h>

#include <utility>

namespace platform::testing {

// Runs the event loop until `task` completes; returns its value or rethrows its exception.
template <typename T>
T awaitTask(QCoro::Task<T> task) {
  return QCoro::waitFor(std::move(task));
}

// Delivers queued events and deferred deletions (discarded services really go away).
inline void drainEvents() {
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace platform::testing

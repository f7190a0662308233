#pragma once
// Test helpers: run a task to completion inside a test, and let queued work happen.

#include <QCoreApplication>
#include <QEvent>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform::testing {

namespace detail {
// QCoro::waitFor never leaves its event loop when the task throws; capture the exception instead.
template <typename T>
QCoro::Task<std::optional<T>> capture(QCoro::Task<T> task, std::exception_ptr& failure) {
  try {
    co_return co_await std::move(task);
  } catch (...) {
    failure = std::current_exception();
  }
  co_return std::nullopt;
}
inline QCoro::Task<bool> capture(QCoro::Task<> task, std::exception_ptr& failure) {
  try {
    co_await std::move(task);
  } catch (...) {
    failure = std::current_exception();
  }
  co_return true;
}
}  // namespace detail

// Runs the event loop until `task` completes; returns its value or rethrows its exception.
template <typename T>
T awaitTask(QCoro::Task<T> task) {
  std::exception_ptr failure;
  auto result = QCoro::waitFor(detail::capture(std::move(task), failure));
  if (failure) std::rethrow_exception(failure);
  if constexpr (!std::is_void_v<T>) return std::move(*result);
}

// Delivers queued events and deferred deletions (discarded services really go away).
inline void drainEvents() {
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace platform::testing

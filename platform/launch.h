#pragma once
// "Start without waiting": run a task detached, and never lose what it throws.
//
// QCoro drops the exception of a task nobody awaits, so a failed fetch would vanish without a
// trace. launch() awaits the task in a detached coroutine and logs anything it throws (qWarning,
// with `what` naming the operation). The task still runs to completion.

#include <qcoro/qcorotask.h>

namespace platform {

// Runs `task` to completion in the background; logs (qWarning) whatever it throws.
void launch(QCoro::Task<> task, const char* what);

namespace detail {
QCoro::Task<> awaitDiscardingValue(auto task) {
  co_await std::move(task);
}
}  // namespace detail

// Same for a task with a result; the result is dropped.
template <typename T>
void launch(QCoro::Task<T> task, const char* what) {
  launch(detail::awaitDiscardingValue(std::move(task)), what);
}

}  // namespace platform

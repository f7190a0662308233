#pragma once
// Heavy work (converting a long answer) moved off the UI thread:
//
//   auto work = [body] { return StockData::listFromAnswer(body); };
//   StockList lines = co_await platform::offThread(std::move(work));
//   if (!self) co_return;  // the owner may have gone while the work ran
//
// Keep the work in a named variable: GCC 12 destroys a lambda written inside the co_await expression
// twice (its captures are then freed twice).
//
// The work runs on Qt's shared thread pool; the coroutine resumes on its own thread with the result,
// or with whatever the work threw. The work must own everything it reads (capture by value).

#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

namespace detail {
template <typename T>
struct OffThreadOutcome {
  std::optional<T> value;
  std::exception_ptr failure;
};
}  // namespace detail

template <typename Work>
auto offThread(Work work) -> QCoro::Task<std::invoke_result_t<Work&>> {
  using T = std::invoke_result_t<Work&>;
  using Outcome = detail::OffThreadOutcome<T>;
  // Qt's futures pass on only QException kinds, so every failure travels inside the outcome.
  QFuture<Outcome> running = QtConcurrent::run([work = std::move(work)]() mutable {
    Outcome outcome;
    try {
      outcome.value.emplace(work());
    } catch (...) {
      outcome.failure = std::current_exception();
    }
    return outcome;
  });
  Outcome outcome = co_await running;
  if (outcome.failure) std::rethrow_exception(outcome.failure);
  co_return std::move(*outcome.value);
}

}  // namespace platform

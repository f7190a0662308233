#pragma once
// Converting the bytes of a list answer (GET "/stock", "/products/all"): in place when the answer is
// short, on a worker thread when it is long, so a branch with 100,000 lines does not freeze the
// window for the second its conversion takes. Short answers keep their immediate, ordered effect.

#include "platform/off_thread.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <type_traits>
#include <utility>

// Answers from this size on are converted off the UI thread (about 700 stock lines).
inline constexpr qsizetype kLongListAnswerBytes = 512 * 1024;

// `convert` (a plain function such as StockData::listFromAnswer) runs on the worker for long answers.
template <typename Convert>
auto convertListAnswer(QByteArray body, Convert convert)
    -> QCoro::Task<std::invoke_result_t<Convert&, const QByteArray&>> {
  if (body.size() < kLongListAnswerBytes) co_return convert(body);
  auto work = [body = std::move(body), convert]() { return convert(body); };
  co_return co_await platform::offThread(std::move(work));
}

#pragma once
// Letting go of a large value (a replaced list of 100,000 lines) on a worker of Qt's pool: freeing its
// many small blocks and giving its memory back to the system then never holds up the UI thread.
//
//   StockList replaced = current;   // keep the old list alive through the hand-over
//   setState(...);                  // the screens take the new list
//   platform::dropOffThread(std::move(replaced));
//
// Meant for implicitly shared Qt values: the worker frees the memory only when it holds the last
// reference; otherwise whoever drops the last one does, as before.

#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace platform {

template <typename T>
void dropOffThread(T value) {
  static_cast<void>(QtConcurrent::run([value = std::move(value)]() mutable { value = T(); }));
}

}  // namespace platform

#include "platform/timers.h"

#include <QTimer>

#include <algorithm>

namespace platform {
namespace {
// The innermost live ManualTimers; only the UI thread touches it.
ManualTimers* g_manual = nullptr;
}  // namespace

QObject* Timers::singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> callback) {
  if (g_manual) return g_manual->add(delay, context, std::move(callback));
  // The handle only receives the timer's call: deleting it cancels the timer, even from inside the
  // callback of another one.
  auto* handle = new QObject(context);
  QTimer::singleShot(delay, handle, [handle, callback = std::move(callback)] {
    delete handle;  // first, so the callback sees its timer gone and may start the next one
    if (callback) callback();
  });
  return handle;
}

ManualTimers::ManualTimers() : previous_(g_manual) { g_manual = this; }

ManualTimers::~ManualTimers() { g_manual = previous_; }

QObject* ManualTimers::add(std::chrono::milliseconds delay, QObject* context, std::function<void()> callback) {
  auto* handle = new QObject(context);
  entries_.append({handle, now_ + delay, std::move(callback), started_++});
  return handle;
}

QList<std::chrono::milliseconds> ManualTimers::pending() const {
  QList<std::chrono::milliseconds> left;
  for (const Entry& entry : entries_)
    if (entry.handle) left.append(entry.due - now_);
  std::sort(left.begin(), left.end());
  return left;
}

bool ManualTimers::runDue(std::chrono::milliseconds until) {
  entries_.removeIf([](const Entry& entry) { return entry.handle.isNull(); });
  const auto soonest = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  if (soonest == entries_.end() || soonest->due > until) return false;
  const Entry entry = *soonest;
  entries_.erase(soonest);
  now_ = std::max(now_, entry.due);
  delete entry.handle.data();
  if (entry.callback) entry.callback();
  return true;
}

void ManualTimers::advance(std::chrono::milliseconds step) {
  const auto until = now_ + step;
  while (runDue(until)) {
  }
  now_ = until;
}

bool ManualTimers::fireNext() { return runDue(std::chrono::milliseconds::max()); }

}  // namespace platform

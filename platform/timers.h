#pragma once
// One-shot timers that tests can drive. Normally they run on Qt's event loop; while a ManualTimers is
// alive they wait until the test moves its time forward, so a test of "retry in 5 minutes" neither
// sleeps nor depends on the machine's speed.
//
//   QPointer<QObject> retry = platform::Timers::singleShot(5s, this, [this] { signInAgain(); });
//   delete retry;  // cancels it

#include <QList>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

namespace platform {

class Timers {
 public:
  // Runs `callback` once, `delay` from now. The returned handle is a child of `context`: the timer is
  // cancelled when `context` is destroyed or when the handle is deleted. Never null.
  static QObject* singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> callback);
};

// Holds every timer started during its lifetime until advance() reaches it (nests like FixedClock).
class ManualTimers {
 public:
  ManualTimers();
  ~ManualTimers();
  ManualTimers(const ManualTimers&) = delete;
  ManualTimers& operator=(const ManualTimers&) = delete;

  // The time left of each timer still waiting, soonest first.
  QList<std::chrono::milliseconds> pending() const;
  // Moves time forward by `step` and runs every timer that falls due, in the order they fall due.
  // A timer started by a callback runs too when it falls due within the same step.
  void advance(std::chrono::milliseconds step);
  // Moves time forward to the soonest waiting timer and runs it; false when none waits.
  bool fireNext();

 private:
  friend class Timers;
  struct Entry {
    QPointer<QObject> handle;
    std::chrono::milliseconds due;
    std::function<void()> callback;
    qint64 order;
  };
  QObject* add(std::chrono::milliseconds delay, QObject* context, std::function<void()> callback);
  // Runs the soonest timer due by `until`; false when none is.
  bool runDue(std::chrono::milliseconds until);

  std::chrono::milliseconds now_{0};
  qint64 started_ = 0;
  QList<Entry> entries_;
  ManualTimers* previous_;
};

}  // namespace platform

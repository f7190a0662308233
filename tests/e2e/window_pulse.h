#pragma once
// The window's heartbeat for responsiveness tests: a 20 ms timer on the event loop that counts its
// beats and remembers the longest wait between two of them. Beats stop while anything blocks the
// window's thread.

#include <QElapsedTimer>
#include <QTimer>

class WindowPulse {
 public:
  WindowPulse() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      ++beats_;
      longestGapMs_ = std::max(longestGapMs_, sinceLast_.restart());
    });
    sinceLast_.start();
    timer_.start();
  }

  int beats() const { return beats_; }
  qint64 longestGapMs() const { return longestGapMs_; }
  // Forgets the gaps so far (a test measures from here).
  void restartGaps() {
    longestGapMs_ = 0;
    sinceLast_.restart();
  }

 private:
  QTimer timer_;
  QElapsedTimer sinceLast_;
  int beats_ = 0;
  qint64 longestGapMs_ = 0;
};

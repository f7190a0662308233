/*
 * Checks on which thread dropOffThread lets a value die: on a pool worker when it held the last
 * reference, and with the other holder when it did not.
 */
#include "platform/drop_off_thread.h"

#include <QList>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

// Records the thread that frees it.
struct FreedOn {
  // The record is shared with the test because it must outlive this object, and atomic because a
  // worker may write it.
  explicit FreedOn(std::shared_ptr<std::atomic<QThread*>> where) : thread(std::move(where)) {}
  ~FreedOn() { *thread = QThread::currentThread(); }
  std::shared_ptr<std::atomic<QThread*>> thread;
};

TEST(DropOffThread, TheLastReferenceIsFreedOnAWorker) {
  auto freedOn = std::make_shared<std::atomic<QThread*>>(nullptr);
  QList<std::shared_ptr<FreedOn>> held{std::make_shared<FreedOn>(freedOn)};
  platform::dropOffThread(std::move(held));
  // Without this wait the worker might not have freed the value yet.
  QThreadPool::globalInstance()->waitForDone();
  ASSERT_NE(freedOn->load(), nullptr);
  EXPECT_NE(freedOn->load(), QThread::currentThread());
}

TEST(DropOffThread, AValueStillSharedStaysWithItsOtherHolder) {
  auto freedOn = std::make_shared<std::atomic<QThread*>>(nullptr);
  QList<std::shared_ptr<FreedOn>> shown{std::make_shared<FreedOn>(freedOn)};
  // Hands over a copy, so `shown` still holds a reference when the worker is done.
  platform::dropOffThread(QList(shown));
  QThreadPool::globalInstance()->waitForDone();
  EXPECT_EQ(freedOn->load(), nullptr);
  ASSERT_EQ(shown.size(), 1);
  shown.clear();
  EXPECT_EQ(freedOn->load(), QThread::currentThread());
}

}  // namespace

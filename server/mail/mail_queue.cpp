#include "server/mail/mail_queue.h"

#include <spdlog/spdlog.h>

#include <exception>

namespace selvarinex::server {

MailQueue::MailQueue(std::unique_ptr<Mailer> delivery, spdlog::logger& log)
    : delivery_(std::move(delivery)), log_(log), worker_([this] { deliverUntilStopped(); }) {}

MailQueue::~MailQueue() {
  waitUntilIdle(kShutdownGrace);
  std::size_t dropped = 0;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped = waiting_.size();
    waiting_.clear();
  }
  changed_.notify_all();
  worker_.join();
  if (dropped > 0) log_.error("{} queued mails were not delivered before shutdown", dropped);
}

void MailQueue::send(const MailMessage& message) {
  {
    std::lock_guard lock(mutex_);
    if (waiting_.size() >= kMostWaiting) {
      log_.error("mail queue full ({} waiting): a mail was dropped", waiting_.size());
      return;
    }
    waiting_.push_back(message);
  }
  changed_.notify_all();
}

bool MailQueue::waitUntilIdle(std::chrono::milliseconds bound) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, bound, [this] { return waiting_.empty() && !delivering_; });
}

std::size_t MailQueue::queued() {
  std::lock_guard lock(mutex_);
  return waiting_.size() + (delivering_ ? 1 : 0);
}

void MailQueue::deliverUntilStopped() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) return;
    MailMessage message = std::move(waiting_.front());
    waiting_.pop_front();
    delivering_ = true;
    lock.unlock();
    try {
      delivery_->send(message);
    } catch (const std::exception& failure) {
      // Mailers keep addresses and passwords out of their failure texts.
      log_.error("a queued mail was not delivered: {}", failure.what());
    } catch (...) {
      log_.error("a queued mail was not delivered");
    }
    lock.lock();
    delivering_ = false;
    changed_.notify_all();
  }
}

}  // namespace selvarinex::server

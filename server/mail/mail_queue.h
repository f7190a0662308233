#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "server/mail/mailer.h"

namespace spdlog {
class logger;
}

namespace selvarinex::server {

// Sends mail after the answer: `send` only queues, one thread hands the messages to the real mailer
// in order. A request then takes as long whether it mails or not, and a slow mail server holds up
// nobody. Failed deliveries are logged without address or content.
class MailQueue : public Mailer {
 public:
  static constexpr std::size_t kMostWaiting = 1000;
  static constexpr std::chrono::seconds kShutdownGrace{10};

  MailQueue(std::unique_ptr<Mailer> delivery, spdlog::logger& log);
  // Delivers what is queued, waiting at most kShutdownGrace, then drops the rest.
  ~MailQueue() override;
  MailQueue(const MailQueue&) = delete;
  MailQueue& operator=(const MailQueue&) = delete;

  // Never throws for a failed delivery; a full queue drops the message and logs it.
  void send(const MailMessage& message) override;
  // Waits until every message queued so far has been tried, or `bound` has passed; true when all were.
  bool waitUntilIdle(std::chrono::milliseconds bound);
  // Mails waiting, the one being delivered included.
  std::size_t queued();

 private:
  void deliverUntilStopped();

  std::unique_ptr<Mailer> delivery_;
  spdlog::logger& log_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<MailMessage> waiting_;
  bool delivering_ = false;
  bool stopping_ = false;
  std::thread worker_;  // last, so it starts once everything above is ready
};

}  // namespace selvarinex::server

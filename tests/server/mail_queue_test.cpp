/*
 * Tests that the mail queue takes a message without waiting for its delivery, keeps the order,
 * carries on after a failed delivery and empties itself when destroyed. A fake mailer stands in
 * for the mail server and blocks on a shared mailbox until the test releases it, so the test
 * decides when deliveries may go on. The fixture and the mailer both hold the mailbox, which lets
 * a test read what was delivered after the queue is gone.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/mail/mail_queue.h"

namespace selvarinex::server::testing {
namespace {

using namespace std::chrono_literals;

// What a fake mail server took; it outlives the queue, which owns the mailer.
struct FakeMailbox {
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  std::string refuse;  // this recipient's mail fails
  std::vector<std::string> delivered;

  void release() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    opened.notify_all();
  }
  std::vector<std::string> deliveredSoFar() {
    std::lock_guard lock(mutex);
    return delivered;
  }
};

// Blocks every delivery until its mailbox is released.
class HeldMailer : public Mailer {
 public:
  explicit HeldMailer(std::shared_ptr<FakeMailbox> box) : box_(std::move(box)) {}
  void send(const MailMessage& message) override {
    std::unique_lock lock(box_->mutex);
    // The wait gives up the mutex, so the test can still read the deliveries or call release while
    // a mail is held. Once open is set it stays set, and later sends pass straight through.
    box_->opened.wait(lock, [this] { return box_->open; });
    if (message.to == box_->refuse) throw std::runtime_error("mail not sent: Connection refused");
    box_->delivered.push_back(message.to);
  }

 private:
  std::shared_ptr<FakeMailbox> box_;
};

class MailQueueTest : public ::testing::Test {
 protected:
  MailQueueTest() : log_("mail-queue-test", std::make_shared<spdlog::sinks::ostream_sink_mt>(logText_)) {}

  std::unique_ptr<MailQueue> queue() { return std::make_unique<MailQueue>(std::make_unique<HeldMailer>(box_), log_); }
  static MailMessage mailTo(const std::string& to) { return {to, "Your code", "Your password reset code is 482913."}; }

  std::shared_ptr<FakeMailbox> box_ = std::make_shared<FakeMailbox>();
  // Declared before log_, whose sink writes into this stream, so it is built first and destroyed
  // last.
  std::ostringstream logText_;
  spdlog::logger log_;
};

TEST_F(MailQueueTest, SendReturnsWhileTheMailServerIsStuckAndTheMailsFollowInOrder) {
  auto mails = queue();
  // Sending from another thread turns a send that waits for delivery into a failure, not a hang.
  auto sending = std::async(std::launch::async, [&] {
    mails->send(mailTo("first@shop.example"));
    mails->send(mailTo("second@shop.example"));
  });
  const bool returnedFirst = sending.wait_for(5s) == std::future_status::ready;
  EXPECT_TRUE(box_->deliveredSoFar().empty());
  // Comes before sending.get(): if send did wait for delivery, that call would otherwise block for
  // good.
  box_->release();
  EXPECT_TRUE(returnedFirst) << "send waited for the mail server";
  sending.get();

  ASSERT_TRUE(mails->waitUntilIdle(10s));
  EXPECT_EQ(box_->deliveredSoFar(), (std::vector<std::string>{"first@shop.example", "second@shop.example"}));
}

TEST_F(MailQueueTest, AFailedDeliveryIsLoggedWithoutAddressOrCodeAndTheNextMailStillGoes) {
  box_->refuse = "lost@shop.example";
  box_->release();
  auto mails = queue();
  mails->send(mailTo("lost@shop.example"));
  mails->send(mailTo("kept@shop.example"));
  ASSERT_TRUE(mails->waitUntilIdle(10s));

  EXPECT_EQ(box_->deliveredSoFar(), std::vector<std::string>{"kept@shop.example"});
  const std::string log = logText_.str();
  EXPECT_NE(log.find("not delivered: mail not sent: Connection refused"), std::string::npos) << log;
  EXPECT_EQ(log.find("lost@shop.example"), std::string::npos) << log;
  EXPECT_EQ(log.find("482913"), std::string::npos) << log;
}

TEST_F(MailQueueTest, ShuttingDownDeliversWhatIsStillQueued) {
  auto mails = queue();
  for (const char* to : {"a@shop.example", "b@shop.example", "c@shop.example"}) mails->send(mailTo(to));
  box_->release();
  // Destroying the queue is the only wait here, so the three mails must be delivered by the time
  // reset returns. The release has to come first, or the held mailer would block them.
  mails.reset();
  EXPECT_EQ(box_->deliveredSoFar(),
            (std::vector<std::string>{"a@shop.example", "b@shop.example", "c@shop.example"}));
}

}  // namespace
}  // namespace selvarinex::server::testing

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include "server/mail/mail_queue.h"
#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

// Just enough of an SMTP server to take one message on loopback. A held server takes the
// connection but says nothing until released: a mail server that has stalled.
class OneMessageSmtpServer {
 public:
  enum class Greeting { AtOnce, Held };

  explicit OneMessageSmtpServer(Greeting greeting = Greeting::AtOnce) {
    if (greeting == Greeting::AtOnce) release();
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 1);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serveOne(); });
  }
  ~OneMessageSmtpServer() {
    release();
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    if (thread_.joinable()) thread_.join();
  }

  int port() const { return port_; }
  void release() {
    if (!released_) {
      released_ = true;
      greet_.set_value();
    }
  }
  // The whole conversation as the client sent it; complete once the client has quit.
  std::string transcript() {
    if (thread_.joinable()) thread_.join();
    return transcript_;
  }

 private:
  void serveOne() {
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    greeted_.wait();
    const auto say = [client](const std::string& line) { (void)!write(client, line.data(), line.size()); };
    say("220 fake ESMTP\r\n");
    bool inData = false;
    std::string pending;
    char buffer[4096];
    ssize_t count;
    while ((count = read(client, buffer, sizeof buffer)) > 0) {
      transcript_.append(buffer, static_cast<std::size_t>(count));
      pending.append(buffer, static_cast<std::size_t>(count));
      std::string::size_type end;
      while (!inData && (end = pending.find("\r\n")) != std::string::npos) {
        const std::string command = pending.substr(0, end);
        pending.erase(0, end + 2);
        if (command.rfind("DATA", 0) == 0) {
          say("354 go ahead\r\n");
          inData = true;
        } else if (command.rfind("QUIT", 0) == 0) {
          say("221 bye\r\n");
          close(client);
          return;
        } else {
          say("250 ok\r\n");
        }
      }
      if (inData && (end = pending.find("\r\n.\r\n")) != std::string::npos) {
        pending.erase(0, end + 5);
        inData = false;
        say("250 queued\r\n");
      }
    }
    close(client);
  }

  std::promise<void> greet_;
  std::future<void> greeted_ = greet_.get_future();
  bool released_ = false;  // touched by the test's thread only
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::string transcript_;
};

TEST(SmtpMail, ResetCodeIsDeliveredToTheSmtpServerInsteadOfTheOutbox) {
  OneMessageSmtpServer smtp;
  TestServer server(TestServerOptions{.seedDemoAccounts = true, .adjust = [&](ServerOptions& options) {
                                        options.smtpUrl = "smtp://127.0.0.1:" + std::to_string(smtp.port());
                                      }});
  EXPECT_EQ(server.api().post("/auth/resetPassword?email=owner%40uzima.example").status, 200);
  const std::string transcript = smtp.transcript();
  EXPECT_NE(transcript.find("RCPT TO:<owner@uzima.example>"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("Subject: Your Selvarinex password reset code"), std::string::npos);
  EXPECT_NE(transcript.find("Your password reset code is "), std::string::npos);
  EXPECT_TRUE(server.outbox().empty());
}

// The answer is the same for known and unknown addresses only if it never waits for the mail.
TEST(SmtpMail, ResetIsAnsweredBeforeAStalledMailServerTakesTheMail) {
  OneMessageSmtpServer smtp(OneMessageSmtpServer::Greeting::Held);
  TestServer server(TestServerOptions{.seedDemoAccounts = true, .adjust = [&](ServerOptions& options) {
                                        options.smtpUrl = "smtp://127.0.0.1:" + std::to_string(smtp.port());
                                      }});
  auto answer = std::async(std::launch::async,
                           [&] { return server.api().post("/auth/resetPassword?email=owner%40uzima.example"); });
  // Generous: an answer that does not wait for the mail comes in milliseconds.
  const bool answeredWhileStalled = answer.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  smtp.release();
  EXPECT_TRUE(answeredWhileStalled) << "the answer waited for the mail server";
  EXPECT_EQ(answer.get().status, 200);
  // The mail still goes out once the server speaks.
  EXPECT_NE(smtp.transcript().find("Your password reset code is "), std::string::npos);
}

TEST(SmtpMail, UnreachableMailServerIsLoggedWithoutPasswordAddressOrCode) {
  int closedPort = 0;
  {
    OneMessageSmtpServer probe;  // a port that was free a moment ago and is closed again
    closedPort = probe.port();
  }
  TestServer server(TestServerOptions{.seedDemoAccounts = true, .adjust = [&](ServerOptions& options) {
                                        options.smtpUrl =
                                            "smtp://mailer:SmtpSecret77@127.0.0.1:" + std::to_string(closedPort);
                                      }});
  // The mail goes after the answer, so the caller learns nothing from its failure.
  const Answer answer = server.api().post("/auth/resetPassword?email=owner%40uzima.example");
  EXPECT_EQ(answer.status, 200);
  ASSERT_TRUE(dynamic_cast<MailQueue&>(server.service().context().mailer).waitUntilIdle(std::chrono::seconds(60)));

  const std::string log = server.logText();
  EXPECT_NE(log.find("a queued mail was not delivered: mail not sent"), std::string::npos) << log;
  for (const char* secret : {"SmtpSecret77", "owner@uzima.example", "code is"})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace selvarinex::server::testing

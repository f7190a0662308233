#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

// Just enough of an SMTP server to take one message on loopback.
class OneMessageSmtpServer {
 public:
  OneMessageSmtpServer() {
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
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    if (thread_.joinable()) thread_.join();
  }

  int port() const { return port_; }
  // The whole conversation as the client sent it; complete once the client has quit.
  std::string transcript() {
    if (thread_.joinable()) thread_.join();
    return transcript_;
  }

 private:
  void serveOne() {
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) return;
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

TEST(SmtpMail, UnreachableMailServerIsA503AndTheLogKeepsItsPassword) {
  int closedPort = 0;
  {
    OneMessageSmtpServer probe;  // a port that was free a moment ago and is closed again
    closedPort = probe.port();
  }
  TestServer server(TestServerOptions{.seedDemoAccounts = true, .adjust = [&](ServerOptions& options) {
                                        options.smtpUrl =
                                            "smtp://mailer:SmtpSecret77@127.0.0.1:" + std::to_string(closedPort);
                                      }});
  const Answer answer = server.api().post("/auth/resetPassword?email=owner%40uzima.example");
  EXPECT_EQ(answer.status, 503);
  EXPECT_EQ(answer.json()["message"], "Unable to send the email, try again later");
  EXPECT_EQ(server.logText().find("SmtpSecret77"), std::string::npos);
}

}  // namespace
}  // namespace selvarinex::server::testing

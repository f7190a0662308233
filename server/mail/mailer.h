#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace selvarinex::server {

class Clock;

struct MailMessage {
  std::string to;
  std::string subject;
  std::string body;  // plain text
};

// Sends mail or keeps it. Callers validate the recipient (no line breaks) before sending.
class Mailer {
 public:
  virtual ~Mailer() = default;
  virtual void send(const MailMessage& message) = 0;  // throws std::runtime_error on failure
};

// The full RFC 5322 text of a message, lines ending in CRLF.
std::string renderMail(const MailMessage& message, const std::string& from, long long nowMs);

// Writes each message as an .eml file into a folder: the demo's mailbox when no SMTP server is set.
class OutboxMailer : public Mailer {
 public:
  OutboxMailer(std::filesystem::path folder, std::string from, const Clock& clock);
  void send(const MailMessage& message) override;

 private:
  std::filesystem::path folder_;
  std::string from_;
  const Clock& clock_;
};

// Delivers through an SMTP server given as a URL (smtp://user:password@host:587 or smtps://...).
class SmtpMailer : public Mailer {
 public:
  SmtpMailer(std::string url, std::string from, const Clock& clock);
  void send(const MailMessage& message) override;

 private:
  std::string url_;
  std::string from_;
  const Clock& clock_;
};

}  // namespace selvarinex::server

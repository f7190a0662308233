#include <ctime>

#include "server/mail/mailer.h"

namespace selvarinex::server {

std::string renderMail(const MailMessage& message, const std::string& from, long long nowMs) {
  const std::time_t seconds = static_cast<std::time_t>(nowMs / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char date[64];
  std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &utc);

  std::string text;
  text += "Date: " + std::string(date) + "\r\n";
  text += "From: " + from + "\r\n";
  text += "To: " + message.to + "\r\n";
  text += "Subject: " + message.subject + "\r\n";
  text += "MIME-Version: 1.0\r\n";
  text += "Content-Type: text/plain; charset=utf-8\r\n";
  text += "Content-Transfer-Encoding: 8bit\r\n\r\n";
  for (const char c : message.body) {
    if (c == '\n')
      text += "\r\n";
    else
      text += c;
  }
  text += "\r\n";
  return text;
}

}  // namespace selvarinex::server

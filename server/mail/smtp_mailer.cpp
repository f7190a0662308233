#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "server/common/clock.h"
#include "server/mail/mailer.h"

namespace selvarinex::server {

namespace {
struct Upload {
  std::string text;
  std::size_t sent = 0;
};

std::size_t readUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto* upload = static_cast<Upload*>(user);
  const std::size_t room = size * count;
  const std::size_t left = upload->text.size() - upload->sent;
  const std::size_t chunk = std::min(room, left);
  std::memcpy(buffer, upload->text.data() + upload->sent, chunk);
  upload->sent += chunk;
  return chunk;
}

// "Name <a@b.c>" or "a@b.c" -> "<a@b.c>", as the SMTP envelope wants it.
std::string envelopeAddress(const std::string& address) {
  const auto open = address.find('<');
  if (open != std::string::npos) return address.substr(open);
  return "<" + address + ">";
}
}  // namespace

SmtpMailer::SmtpMailer(std::string url, std::string from, const Clock& clock)
    : url_(std::move(url)), from_(std::move(from)), clock_(clock) {
  static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!started) throw std::runtime_error("libcurl failed to start");
}

void SmtpMailer::send(const MailMessage& message) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) throw std::runtime_error("libcurl failed to start");
  Upload upload{renderMail(message, from_, clock_.nowMs())};
  const std::string sender = envelopeAddress(from_);
  curl_slist* recipients = curl_slist_append(nullptr, envelopeAddress(message.to).c_str());
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipientList(recipients, &curl_slist_free_all);

  curl_easy_setopt(curl.get(), CURLOPT_URL, url_.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, sender.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, recipients);
  curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, &readUpload);
  curl_easy_setopt(curl.get(), CURLOPT_READDATA, &upload);
  curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 30L);
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  const CURLcode result = curl_easy_perform(curl.get());
  // The URL may hold the SMTP password, so only libcurl's short error text is passed on.
  if (result != CURLE_OK) throw std::runtime_error(std::string("mail not sent: ") + curl_easy_strerror(result));
}

}  // namespace selvarinex::server

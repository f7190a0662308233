#include <sodium.h>

#include <fstream>
#include <stdexcept>

#include "server/common/clock.h"
#include "server/mail/mailer.h"

namespace selvarinex::server {

OutboxMailer::OutboxMailer(std::filesystem::path folder, std::string from, const Clock& clock)
    : folder_(std::move(folder)), from_(std::move(from)), clock_(clock) {}

void OutboxMailer::send(const MailMessage& message) {
  std::filesystem::create_directories(folder_);
  const long long now = clock_.nowMs();
  // Time first so a folder listing is in sending order; random part so parallel mails never clash.
  const std::string name = std::to_string(now) + "-" + std::to_string(randombytes_random()) + ".eml";
  const auto partial = folder_ / (name + ".part");
  {
    std::ofstream out(partial, std::ios::binary);
    out << renderMail(message, from_, now);
    if (!out) throw std::runtime_error("could not write to the outbox");
  }
  // Readers only ever see complete messages.
  std::filesystem::rename(partial, folder_ / name);
}

}  // namespace selvarinex::server

#pragma once

#include <string>

#include "server/app/server_context.h"
#include "server/store/account_rows.h"
#include "server/store/database.h"

namespace selvarinex::server {

struct SignUpForm {
  std::string firstName;
  std::string lastName;
  std::string email;
  std::string password;
  std::string phone;
  std::string businessType;
  std::string country;
  std::string businessName;
  std::string businessAddress;
};

struct SignedIn {
  Account account;
  std::string accessToken;
  long long expiresAtMs = 0;
};

// Sign-in, registration and password reset. Slow password hashing always happens outside a
// transaction, so it never holds the SQLite write lock. Failures are HttpErrors with the texts the
// client shows; apart from sign-up, none of them tells whether an address has an account.
class AccountService {
 public:
  AccountService(ServerContext& context, Connection& connection, long long nowMs)
      : context_(context), connection_(connection), now_(nowMs) {}

  SignedIn signIn(const std::string& email, const std::string& password, const std::string& clientAddress);
  // Refuses a taken address plainly (the person needs to know), so sign-ups are rate limited.
  SignedIn signUp(const SignUpForm& form, const std::string& clientAddress);

  // Queues a mail with a fresh code when the address has an account; answers the same either way.
  void startPasswordReset(const std::string& email, const std::string& clientAddress);
  void checkResetCode(const std::string& code, const std::string& clientAddress);
  // Sets the new password and ends every session of the account.
  void resetPassword(const std::string& code, const std::string& newPassword, const std::string& clientAddress);

  // A new session for a user whose identity is already proven.
  SignedIn openSession(Id userId);

 private:
  Id liveCodeOwnerOrRefuse(const std::string& code, const std::string& clientAddress);

  ServerContext& context_;
  Connection& connection_;
  long long now_;
};

}  // namespace selvarinex::server

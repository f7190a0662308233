#include "server/auth/account_service.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>

#include "server/auth/attempt_limiter.h"
#include "server/auth/role_rules.h"
#include "server/auth/secrets.h"
#include "server/common/local_time.h"
#include "server/http/http_error.h"
#include "server/metrics/service_metrics.h"
#include "server/store/account_store.h"
#include "server/store/password_reset_store.h"
#include "server/store/session_store.h"

namespace selvarinex::server {

namespace {
const std::string kWrongCredentials = "Invalid email or password";
const std::string kWrongCode = "Invalid or expired code";
const std::string kEmailTaken = "An account with this email already exists";

std::string currencyOf(const std::string& country) {
  static const std::map<std::string, std::string> currencies{
      {"KENYA", "KES"}, {"MALAWI", "MWK"}, {"LESOTHO", "LSL"}, {"NIGERIA", "NGN"}};
  const auto found = currencies.find(country);
  if (found == currencies.end())
    throw HttpError::badRequest("Country must be KENYA, MALAWI, LESOTHO or NIGERIA, not \"" + country + "\"");
  return found->second;
}

bool isSixDigits(const std::string& code) {
  return code.size() == 6 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

SignedIn AccountService::openSession(Id userId) {
  SignedIn result;
  result.accessToken = newAccessToken();
  result.expiresAtMs = now_ + context_.options.sessionLifetimeMs;
  SessionStore sessions(connection_);
  sessions.dropExpired(userId, now_);
  sessions.create(userId, secretDigest(result.accessToken), now_, result.expiresAtMs);
  auto account = AccountStore(connection_, now_).account(userId);
  if (!account) throw HttpError::unauthorised();
  result.account = std::move(*account);
  return result;
}

SignedIn AccountService::signIn(const std::string& email, const std::string& password,
                                const std::string& clientAddress) {
  AttemptLimiter limiter(connection_, now_);
  const std::string accountHere = accountAtAddress(email, clientAddress);
  // The account-wide turn comes first: while it is refused, nothing is counted against the
  // caller's own address, so the owner keeps every attempt for when the wait is over.
  try {
    limiter.takeTurn(attempt_rules::kSignInPerAccount, email);
    limiter.admit(attempt_rules::kSignInPerAddress, clientAddress);
    limiter.admit(attempt_rules::kSignInPerAccountAtAddress, accountHere);
  } catch (const HttpError&) {
    context_.metrics.signInSlowedDown();
    throw;
  }

  const auto credentials = AccountStore(connection_, now_).credentials(email);
  bool accepted = false;
  if (credentials) {
    accepted = context_.passwords.verify(credentials->passwordHash, password) && credentials->status == "ACTIVE";
  } else {
    context_.passwords.verifyNothing(password);
  }
  if (!accepted) {
    context_.metrics.signInFailed();
    throw HttpError(401, kWrongCredentials);
  }
  limiter.forgive(attempt_rules::kSignInPerAccountAtAddress, accountHere);
  limiter.refund(attempt_rules::kSignInPerAddress, clientAddress);
  limiter.refund(attempt_rules::kSignInPerAccount, email);

  Transaction transaction(connection_);
  SignedIn result = openSession(credentials->userId);
  transaction.commit();
  return result;
}

SignedIn AccountService::signUp(const SignUpForm& form, const std::string& clientAddress) {
  // A form the service cannot take is refused before it counts against anyone's sign-ups.
  const std::string currency = currencyOf(form.country);
  const BusinessTimeZone zone = timeZoneForCountry(form.country);
  AttemptLimiter limiter(connection_, now_);
  limiter.admit(attempt_rules::kSignUpPerAddress, clientAddress);
  limiter.admit(attempt_rules::kSignUpPerEmail, form.email);
  // A taken address is refused before the slow hashing, so repeating it costs the server little.
  if (AccountStore(connection_, now_).emailTaken(form.email)) throw HttpError::conflict(kEmailTaken);
  const std::string passwordHash = context_.passwords.hash(form.password);

  Transaction transaction(connection_);
  AccountStore accounts(connection_, now_);
  if (accounts.emailTaken(form.email)) throw HttpError::conflict(kEmailTaken);

  NewBusiness business{form.businessName, form.businessType, form.businessAddress, form.country, currency,
                       zone.name,         zone.utcOffsetMinutes, std::nullopt,      std::nullopt, false};
  const Id businessId = accounts.createBusiness(business, std::nullopt);
  const Id branchId = accounts.createBranch(businessId, NewBranch{"Main", form.businessAddress, true, std::nullopt, std::nullopt}, std::nullopt);
  NewUser owner{form.email, passwordHash, form.firstName, form.lastName, form.phone, true,
                {std::string(roles::kAll)}};
  Id userId = 0;
  try {
    userId = accounts.createUser(businessId, branchId, owner, std::nullopt);
  } catch (const soci::soci_error&) {
    // Two sign-ups with one address at the same moment: the unique key stops the second.
    throw HttpError::conflict(kEmailTaken);
  }
  accounts.setBusinessCreator(businessId, userId);
  SignedIn result = openSession(userId);
  transaction.commit();
  context_.log.info("new {} business {} registered", form.businessType, businessId);
  return result;
}

void AccountService::startPasswordReset(const std::string& email, const std::string& clientAddress) {
  // Known and unknown addresses take the same steps before the answer: one transaction that counts
  // the request and writes to the codes table, then a mail handed to the queue or none. The mail
  // itself goes out after the answer, so its delivery time tells nothing. A deleted account counts as
  // unknown: it gets no code.
  auto credentials = AccountStore(connection_, now_).credentials(email);
  if (credentials && credentials->status != "ACTIVE") credentials.reset();
  PasswordResetStore resets(connection_);
  std::string code;
  {
    Transaction transaction(connection_);
    AttemptLimiter limiter(connection_, now_);
    limiter.admit(attempt_rules::kResetMailPerAccount, email);
    limiter.admit(attempt_rules::kResetMailPerAddress, clientAddress);
    if (credentials) {
      do {
        code = newResetCode();
      } while (resets.digestInUse(secretDigest(code), now_));
      resets.replaceCodes(credentials->userId, secretDigest(code), now_, now_ + context_.options.resetCodeLifetimeMs);
    } else {
      resets.dropExpired(now_);
    }
    transaction.commit();
  }
  if (!credentials) return;

  const long long minutes = context_.options.resetCodeLifetimeMs / 60'000;
  context_.mailer.send(MailMessage{
      email, "Your Selvarinex password reset code",
      "Hello,\n\nYour password reset code is " + code + ".\nIt expires in " + std::to_string(minutes) +
          " minutes.\n\nIf you did not ask for it, ignore this message: your password stays as it "
          "is.\n\nSelvarinex Business\n"});
  context_.log.info("password reset code queued for user {}", credentials->userId);
}

Id AccountService::liveCodeOwnerOrRefuse(const std::string& code, const std::string& clientAddress) {
  AttemptLimiter limiter(connection_, now_);
  limiter.admit(attempt_rules::kResetCodePerAddress, clientAddress);
  const auto owner = isSixDigits(code) ? PasswordResetStore(connection_).liveCodeOwner(secretDigest(code), now_)
                                       : std::nullopt;
  if (!owner) throw HttpError::badRequest(kWrongCode);
  limiter.refund(attempt_rules::kResetCodePerAddress, clientAddress);
  return *owner;
}

void AccountService::checkResetCode(const std::string& code, const std::string& clientAddress) {
  liveCodeOwnerOrRefuse(code, clientAddress);
}

void AccountService::resetPassword(const std::string& code, const std::string& newPassword,
                                   const std::string& clientAddress) {
  const Id userId = liveCodeOwnerOrRefuse(code, clientAddress);
  const std::string passwordHash = context_.passwords.hash(newPassword);

  Transaction transaction(connection_);
  PasswordResetStore resets(connection_);
  // The code may have been used by a parallel request while the password was being hashed.
  if (resets.liveCodeOwner(secretDigest(code), now_) != userId) throw HttpError::badRequest(kWrongCode);
  AccountStore(connection_, now_).setPasswordHash(userId, passwordHash);
  resets.useCode(secretDigest(code), now_);
  SessionStore(connection_).dropAll(userId);
  transaction.commit();
  context_.log.info("password of user {} changed with a reset code", userId);
}

}  // namespace selvarinex::server

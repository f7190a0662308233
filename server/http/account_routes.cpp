// Sign-in, registration, password reset and profile editing.

#include "server/auth/account_service.h"
#include "server/auth/password_rule.h"
#include "server/auth/role_rules.h"
#include "server/common/text.h"
#include "server/http/account_json.h"
#include "server/http/http_error.h"
#include "server/http/logo_link.h"
#include "server/http/routes.h"
#include "server/store/account_store.h"

namespace selvarinex::server {

namespace {
constexpr TextRule kName{100, true};
constexpr TextRule kRequiredName{200, false};
constexpr TextRule kAddress{500, false};
constexpr TextRule kPassword{1024, false};
constexpr TextRule kUrl{2048, false};

std::string emailFrom(const std::string& text) {
  const std::string email = trimmed(text);
  if (!looksLikeEmail(email)) throw HttpError::badRequest("Invalid email address");
  return email;
}

// Shared by sign-in and sign-up, so a new user gets the same answer as a returning one and needs
// no second request to sign in.
void answerSignedIn(Call& call, const SignedIn& signedIn) {
  call.reply(signInAnswer(signedIn.account, signedIn.accessToken, signedIn.expiresAtMs, call.context.options));
}

void signIn(Call& call) {
  auto fields = call.fields();
  // Only trimmed here, without the form check that emailFrom makes; a malformed address goes on to
  // the service like any other. The password is not trimmed, so blanks in it count.
  const std::string email = trimmed(fields.text("email", {254, false}));
  const std::string password = fields.text("password", kPassword);
  AccountService service(call.context, call.db(), call.now());
  answerSignedIn(call, service.signIn(email, password, call.clientAddress()));
}

void signUp(Call& call) {
  auto fields = call.fields();
  fields.allowOnly({"first_name", "last_name", "email", "password", "phone", "userType", "country", "business_name",
                    "business_address"});
  SignUpForm form;
  form.firstName = fields.text("first_name", kRequiredName);
  form.lastName = fields.text("last_name", kRequiredName);
  form.email = emailFrom(fields.text("email", {254, false}));
  form.password = fields.text("password", kPassword);
  // The length rule is applied when a password is set, here and in changePassword, but not at
  // sign-in.
  checkPasswordLength(form.password);
  form.phone = fields.text("phone", {40, false});
  form.businessType = fields.text("userType", {40, false});
  // Checked before the service is created, so an unknown type is refused with the sent value
  // quoted and no account work is begun.
  if (!business_types::isKnown(form.businessType))
    throw HttpError::badRequest("Account type must be PHARMACY, DISTRIBUTOR or MANUFACTURER, not \"" +
                                form.businessType + "\"");
  form.country = fields.text("country", {60, false});
  form.businessName = fields.text("business_name", kRequiredName);
  form.businessAddress = fields.text("business_address", kAddress);
  AccountService service(call.context, call.db(), call.now());
  answerSignedIn(call, service.signUp(form, call.clientAddress()));
}

void startPasswordReset(Call& call) {
  const std::string email = emailFrom(call.query("email"));
  AccountService(call.context, call.db(), call.now()).startPasswordReset(email, call.clientAddress());
  // Worded so that the answer does not tell whether the address has an account.
  call.replyMessage("If the address has an account, a code is on its way");
}

void checkResetCode(Call& call) {
  const std::string code = trimmed(call.query("token"));
  AccountService(call.context, call.db(), call.now()).checkResetCode(code, call.clientAddress());
  call.replyMessage("Code verified");
}

void changePassword(Call& call) {
  const std::string code = trimmed(call.query("token"));
  // The password arrives in the query here, so checkedText applies the text rule that fields.text
  // applies to body fields elsewhere.
  const std::string password = checkedText("password", call.query("password"), kPassword);
  checkPasswordLength(password);
  // The code is handed over again with the new password; this handler does not rely on an earlier
  // checkResetCode call.
  AccountService(call.context, call.db(), call.now()).resetPassword(code, password, call.clientAddress());
  call.replyMessage("Password changed");
}

// The body says what to change: the user's own names and phone, and/or the business's details,
// which only those who run the business may change.
void editProfile(Call& call) {
  auto fields = call.fields();
  fields.allowOnly({"first_name", "last_name", "phone", "business_name", "business_address", "pharmacode",
                    "business_logo"});
  ProfileChange profile{fields.optionalText("first_name", kName), fields.optionalText("last_name", kName),
                        fields.optionalText("phone", {40, true})};
  BusinessChange business;
  business.name = fields.optionalText("business_name", kRequiredName);
  business.address = fields.optionalText("business_address", kAddress);
  // The pharmacode has three cases, held in a nested optional: a missing field leaves the outer
  // one unset and changes nothing, a blank one sets the outer with no value inside, and other text
  // sets both.
  if (fields.present("pharmacode")) {
    const auto code = fields.optionalText("pharmacode", {100, true});
    // An empty pharmacode clears it, so the form shows an empty field again.
    business.pharmacode.emplace(code && !trimmed(*code).empty() ? code : std::nullopt);
  }
  business.logo = fields.optionalText("business_logo", kUrl);

  const bool changesProfile = profile.firstName || profile.lastName || profile.phone;
  // Tests the outer optional of the pharmacode, so clearing it counts as a change and needs the
  // business roles as well.
  const bool changesBusiness = business.name || business.address || business.pharmacode || business.logo;
  // Comes before the role check, so a body that changes nothing is answered as a bad request
  // whatever the caller's roles.
  if (!changesProfile && !changesBusiness) throw HttpError::badRequest("Nothing to update");
  // The business actions of the settings screen, and the roles that see them.
  if (changesBusiness) Access::anyRole(roles::kBusinessActions).check(call.caller());
  // Runs after the role check and before the transaction opens, so a refused link stops the
  // request before either record is written.
  if (business.logo) checkLogoLink(call, *business.logo);

  // One commit covers both writes, so names and business details sent in one body are saved
  // together. The reply is sent only after it.
  Transaction transaction(call.db());
  AccountStore accounts(call.db(), call.now());
  // The ids come from the signed-in caller and not from the body, so a request can only change the
  // caller's own user and business.
  if (changesProfile) accounts.changeProfile(call.caller().userId, profile);
  if (changesBusiness) accounts.changeBusiness(call.caller().businessId, business, call.caller().userId);
  transaction.commit();
  call.replyMessage("Profile updated");
}
}  // namespace

// The sign-in, sign-up and reset routes are open to anyone, since their callers have no token yet.
// Profile editing asks only for a sign-in at the route, because each user may change their own
// names; editProfile checks the roles itself once it knows that business details are involved.
void registerAccountRoutes(Routes& routes) {
  routes.api.post("/auth/login", Access::anyone(), signIn);
  routes.api.post("/auth/signup", Access::anyone(), signUp);
  routes.api.post("/auth/resetPassword", Access::anyone(), startPasswordReset);
  routes.api.post("/auth/validateToken", Access::anyone(), checkResetCode);
  routes.api.post("/auth/changePassword", Access::anyone(), changePassword);
  routes.api.post("/users/profile/edit", Access::signedIn(), editProfile);
}

}  // namespace selvarinex::server

/*
 * Turns the JSON body of a staff form into a StaffForm, or refuses it with a 400 at the first
 * fault found. Fields are read one by one through JsonFields and then meet their own checks, while
 * role and branch objects are reduced to their ids. Creating and editing share this path and
 * differ only in whether the password and the branch may be left out. Role ids are checked here
 * for shape alone; roleNamesFor compares them with the catalogue.
 */
#include "server/http/staff_form.h"

#include <algorithm>

#include "server/auth/password_rule.h"
#include "server/http/http_error.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

constexpr TextRule kName{200, false};
constexpr std::size_t kPhoneLength = 10;
constexpr std::size_t kMostRoles = 50;

// Characters as a person counts them, not bytes.
std::size_t characterCount(std::string_view text) {
  // In UTF-8 every byte after a character's first has the form 10xxxxxx and is not counted, so "é"
  // (C3 A9) counts as one.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(),
                    [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

bool isWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// name@label.label...: the name of word characters, hyphens and dots; two
// labels or more of word characters and hyphens, the last of 2 to 9.
bool isStaffEmail(std::string_view email) {
  // This finds the first '@'; a second one falls into the domain, where isWordCharacter refuses
  // it.
  const auto at = email.find('@');
  if (at == 0 || at == std::string_view::npos)
    return false;
  const auto name = email.substr(0, at);
  if (!std::all_of(name.begin(), name.end(),
                   [](char c) { return isWordCharacter(c) || c == '.'; }))
    return false;
  std::string_view domain = email.substr(at + 1);
  std::size_t labels = 0;
  while (true) {
    const auto dot = domain.find('.');
    // Without a dot, substr takes all that is left, so the last label meets the same character
    // test as the others.
    const auto label = domain.substr(0, dot);
    if (label.empty() ||
        !std::all_of(label.begin(), label.end(), isWordCharacter))
      return false;
    ++labels;
    if (dot == std::string_view::npos)
      return labels >= 2 && label.size() >= 2 && label.size() <= 9;
    domain.remove_prefix(dot + 1);
  }
}

Id idOf(const Json &object, std::string_view what) {
  if (!object.is_object())
    throw HttpError::badRequest(std::string(what) +
                                " must be an object with an \"id\"");
  const JsonFields fields(object);
  fields.allowOnly({"id"});
  const long long id = fields.integer("id");
  if (id <= 0)
    throw HttpError::badRequest(
        std::string(what) + " id must be above 0, not " + std::to_string(id));
  return id;
}

std::vector<Id> roleIdsFrom(const Json &roles) {
  if (!roles.is_array())
    throw HttpError::badRequest("Field 'roles' must be a list of roles");
  if (roles.empty())
    throw HttpError::badRequest("Choose at least one role");
  // The limit counts the entries as sent, before repeated ids are dropped.
  if (roles.size() > kMostRoles)
    throw HttpError::badRequest("At most " + std::to_string(kMostRoles) +
                                " roles, not " + std::to_string(roles.size()));
  std::vector<Id> ids;
  for (const auto &role : roles) {
    const Id id = idOf(role, "Each role");
    // A repeated id is kept once, at its first place: 3, 5, 3 gives 3, 5. The linear search stays
    // short because the list holds at most kMostRoles entries.
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
      ids.push_back(id);
  }
  return ids;
}
} // namespace

void checkStaffEmail(std::string_view email) {
  // The address is quoted in the message, cut to 254 bytes so that an overlong one cannot swell
  // the answer.
  if (email.size() > 254 || !isStaffEmail(email))
    throw HttpError::badRequest("Please enter a valid email address. \"" +
                                std::string(email.substr(0, 254)) +
                                "\" is not one");
}

void checkStaffPhone(std::string_view phone) {
  const std::size_t length = characterCount(phone);
  if (length != kPhoneLength)
    throw HttpError::badRequest("Invalid phone number: it must have " +
                                std::to_string(kPhoneLength) +
                                " characters, not " + std::to_string(length));
}

void checkStaffPassword(std::string_view password) { checkPasswordLength(password); }

StaffForm readStaffForm(const JsonFields &fields, StaffFormKind kind) {
  fields.allowOnly({"email", "password", "phone", "first_name", "last_name",
                    "roles", "branch"});
  StaffForm form;
  form.email = fields.text("email", {254, false});
  checkStaffEmail(form.email);
  // An edit's empty password means "keep it", as the edit form sends it.
  const auto password = fields.optionalText("password", {1024, true});
  // Creating always enters this block, so a missing password is refused and an empty one still
  // meets checkStaffPassword. On an edit, a missing or empty password skips it and leaves
  // form.password unset.
  if (kind == StaffFormKind::Create || (password && !password->empty())) {
    if (!password)
      throw HttpError::badRequest("Field 'password' is missing");
    checkStaffPassword(*password);
    form.password = password;
  }
  form.phone = fields.text("phone", {40, true});
  checkStaffPhone(form.phone);
  form.firstName = fields.text("first_name", kName);
  form.lastName = fields.text("last_name", kName);
  form.roleIds = roleIdsFrom(fields.value("roles"));
  // An edit that sends a branch gets the same idOf check as a creation; one without it leaves
  // branchId unset.
  if (kind == StaffFormKind::Create || fields.has("branch"))
    form.branchId = idOf(fields.value("branch"), "Branch");
  return form;
}

std::vector<std::string> roleNamesFor(const std::vector<Id> &roleIds,
                                      const std::vector<RoleRow> &catalogue) {
  // All ids are checked before names are gathered, because the loop below walks the catalogue and
  // would pass over an unknown id in silence.
  for (const Id id : roleIds) {
    const bool known =
        std::any_of(catalogue.begin(), catalogue.end(),
                    [&](const RoleRow &role) { return role.id == id; });
    if (!known)
      throw HttpError::badRequest("Role " + std::to_string(id) +
                                  " is not in the roles catalogue");
  }
  std::vector<std::string> names;
  // Walking the catalogue makes the result independent of the order sent: ids 3, 1 against a
  // catalogue of 1, 2, 3 give the names of 1 and then 3.
  for (const auto &role : catalogue) {
    if (std::find(roleIds.begin(), roleIds.end(), role.id) != roleIds.end())
      names.push_back(role.name);
  }
  return names;
}

} // namespace selvarinex::server

// A business's staff: listing, adding, editing and deleting sign-ins, and the
// roles they can hold. The screens only reflect these rights; every one is
// decided here.

#include <soci/soci.h>

#include "server/auth/role_rules.h"
#include "server/http/http_error.h"
#include "server/http/routes.h"
#include "server/http/staff_form.h"
#include "server/http/staff_json.h"
#include "server/http/staff_rights.h"
#include "server/store/account_store.h"
#include "server/store/staff_store.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

const std::string kEmailTaken = "An account with this email already exists";

BusinessRow businessOf(Call &call) {
  auto business =
      AccountStore(call.db(), call.now()).business(call.caller().businessId);
  if (!business)
    throw HttpError::unauthorised();
  return std::move(*business);
}

StaffMember memberOrNotFound(StaffStore &staff, Id userId, Id businessId) {
  auto member = staff.member(userId, businessId);
  if (!member)
    throw HttpError::notFound("Staff member " + std::to_string(userId) +
                              " not found");
  return std::move(*member);
}

void answerMember(Call &call, StaffStore &staff, Id userId) {
  call.reply(
      staffJson(memberOrNotFound(staff, userId, call.caller().businessId),
                businessOf(call)));
}

void listRoles(Call &call) {
  Json answer = Json::array();
  for (const auto &role : StaffStore(call.db(), call.now()).roleCatalogue())
    answer.push_back(roleJson(role));
  call.reply(answer);
}

void listStaff(Call &call) {
  const StaffRights rights(call.caller());
  const BusinessRow business = businessOf(call);
  std::vector<StaffMember> shown;
  for (auto &member :
       StaffStore(call.db(), call.now()).staffOf(call.caller().businessId)) {
    if (rights.mayActIn(member.branch.id))
      shown.push_back(std::move(member));
  }
  call.replyJsonText(staffListAnswer(shown, business));
}

// Everything a new sign-in must satisfy, checked again inside the transaction
// that writes it.
void checkCreation(Call &call, const StaffForm &form,
                   const std::vector<std::string> &roleNames) {
  const StaffRights rights(call.caller());
  AccountStore accounts(call.db(), call.now());
  rights.checkBranch(accounts.branch(*form.branchId), *form.branchId);
  rights.checkGrant(roleNames);
  if (accounts.emailTaken(form.email))
    throw HttpError::conflict(kEmailTaken);
}

void createStaff(Call &call) {
  const StaffForm form = readStaffForm(call.fields(), StaffFormKind::Create);
  StaffStore staff(call.db(), call.now());
  const auto roleNames = roleNamesFor(form.roleIds, staff.roleCatalogue());
  // Refusals come before the slow hashing, and the hashing before the write
  // lock.
  checkCreation(call, form, roleNames);
  const std::string passwordHash = call.context.passwords.hash(*form.password);

  Transaction transaction(call.db());
  checkCreation(call, form, roleNames);
  const NewUser user{form.email, passwordHash, form.firstName, form.lastName,
                     form.phone, false,        roleNames};
  Id userId = 0;
  try {
    userId = AccountStore(call.db(), call.now())
                 .createUser(call.caller().businessId, *form.branchId, user,
                             call.caller().userId);
  } catch (const soci::soci_error &) {
    // Another request took the address in the meantime: the unique key stops
    // this one.
    throw HttpError::conflict(kEmailTaken);
  }
  transaction.commit();
  answerMember(call, staff, userId);
}

StaffMember checkEdit(Call &call, StaffStore &staff, Id userId,
                      const StaffForm &form,
                      const std::vector<std::string> &roleNames) {
  const StaffRights rights(call.caller());
  AccountStore accounts(call.db(), call.now());
  StaffMember target =
      memberOrNotFound(staff, userId, call.caller().businessId);
  rights.checkTarget(target);
  if (form.branchId && *form.branchId != target.branch.id)
    rights.checkBranch(accounts.branch(*form.branchId), *form.branchId);
  rights.checkRolesChange(target, roleNames);
  if (emailKey(form.email) != emailKey(target.user.email) &&
      accounts.emailTaken(form.email))
    throw HttpError::conflict(kEmailTaken);
  return target;
}

// Every key of the body is written: the form sends the whole record. A new
// password ends the member's other sessions (a member changing their own keeps
// the session they changed it from); a removed role counts from the member's
// next request, since roles are read on every request.
void editStaff(Call &call) {
  const Id userId = call.pathId();
  const StaffForm form = readStaffForm(call.fields(), StaffFormKind::Edit);
  StaffStore staff(call.db(), call.now());
  const auto roleNames = roleNamesFor(form.roleIds, staff.roleCatalogue());
  checkEdit(call, staff, userId, form, roleNames);
  std::optional<std::string> passwordHash;
  if (form.password)
    passwordHash = call.context.passwords.hash(*form.password);

  Transaction transaction(call.db());
  const StaffMember target = checkEdit(call, staff, userId, form, roleNames);
  const StaffChange change{form.email, form.firstName, form.lastName,
                           form.phone,
                           form.branchId.value_or(target.branch.id)};
  try {
    staff.change(userId, change, call.caller().userId);
  } catch (const soci::soci_error &) {
    throw HttpError::conflict(kEmailTaken);
  }
  staff.replaceRoles(userId, roleNames);
  if (passwordHash) {
    AccountStore(call.db(), call.now()).setPasswordHash(userId, *passwordHash);
    const bool ownAccount = userId == call.caller().userId;
    staff.endSessions(userId, ownAccount
                                  ? std::optional(call.caller().sessionDigest)
                                  : std::nullopt);
  }
  transaction.commit();
  answerMember(call, staff, userId);
}

// The row stays, so past sales and orders still name their author; the sign-in
// ends at once.
void deleteStaff(Call &call) {
  const Id userId = call.pathId();
  StaffStore staff(call.db(), call.now());
  Transaction transaction(call.db());
  StaffRights(call.caller())
      .checkDelete(memberOrNotFound(staff, userId, call.caller().businessId));
  staff.markDeleted(userId, call.caller().userId);
  transaction.commit();
  call.replyMessage("Staff deleted");
}
} // namespace

void registerStaffRoutes(Routes &routes) {
  const Access managers = Access::anyRole(roles::kBusinessActions);
  routes.api.get("/users/roles/all", Access::signedIn(), listRoles);
  routes.api.get("/users/staff/all", managers, listStaff);
  routes.api.post("/users/staff/create", managers, createStaff);
  routes.api.post(R"(/users/staff/edit/(\d+))", managers, editStaff);
  routes.api.del(R"(/users/staff/delete/(\d+))", managers, deleteStaff);
}

} // namespace selvarinex::server

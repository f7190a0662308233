// The demo businesses, their branches and the people who sign in to them.

#include <sodium.h>

#include <stdexcept>

#include "server/auth/role_rules.h"
#include "server/common/local_time.h"
#include "server/seed/demo_seed.h"
#include "server/store/account_store.h"

namespace selvarinex::server {

namespace {
// One person to be created. The description is not stored with the user; it only accompanies the
// sign-in in the returned list.
struct DemoPerson {
  std::string email;
  std::string firstName;
  std::string lastName;
  std::string phone;
  std::string_view role;
  std::string description;
};

std::string randomPassword() {
  // No look-alike characters: these are read off a screen and typed.
  static constexpr std::string_view kAlphabet = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::string password;
  // randombytes_uniform picks each index from 0 to 54 with equal chance, which a plain remainder
  // of a random byte would not, as 256 is no multiple of 55.
  for (int i = 0; i < 14; ++i) password += kAlphabet[randombytes_uniform(static_cast<uint32_t>(kAlphabet.size()))];
  return password;
}

// Creates businesses, branches and people through one AccountStore and collects the sign-ins as it
// goes. The store receives the clock's time once, at construction. The context and options are
// held by reference, so both must outlive the builder.
class DemoBuilder {
 public:
  DemoBuilder(ServerContext& context, Connection& connection, const DemoSeedOptions& options)
      : context_(context), accounts_(connection, context.clock.nowMs()), options_(options) {}

  // Creates a business with its main branch and owner. The order is fixed by the ids: the branch
  // needs the business, and the owner needs both.
  DemoBusiness business(const std::string& name, std::string_view type, const std::string& address,
                        double latitude, double longitude, bool test, const DemoPerson& owner) {
    const BusinessTimeZone zone = defaultTimeZone();
    DemoBusiness made;
    made.id = accounts_.createBusiness(
        NewBusiness{name, std::string(type), address, "KENYA", "KES", zone.name, zone.utcOffsetMinutes, latitude,
                    longitude, test},
        std::nullopt);
    made.mainBranchId = branch(made.id, "Main", address, true, latitude, longitude);
    made.ownerId = person(made.id, made.mainBranchId, owner, true);
    // The business existed before any of its users, so its creator can be filled in only now.
    accounts_.setBusinessCreator(made.id, made.ownerId);
    return made;
  }

  Id branch(Id businessId, const std::string& name, const std::string& address, bool main, double latitude,
            double longitude) {
    return accounts_.createBranch(businessId, NewBranch{name, address, main, latitude, longitude}, std::nullopt);
  }

  // Creates one user and remembers the sign-in. The store is given only the hash, so the list in
  // created_ is the one place here that keeps the readable password.
  Id person(Id businessId, Id branchId, const DemoPerson& who, bool owner) {
    // A password in the options is shared by everyone; when it is empty, each person gets a random
    // one.
    const std::string password = options_.password.empty() ? randomPassword() : options_.password;
    NewUser user{who.email, context_.passwords.hash(password), who.firstName, who.lastName, who.phone, owner,
                 {std::string(who.role)}};
    const Id id = accounts_.createUser(businessId, branchId, user, std::nullopt);
    // Added after createUser has returned, so a user that could not be created is not listed.
    created_.push_back({who.email, password, who.description});
    return id;
  }

  std::vector<DemoAccount> created() const { return created_; }

 private:
  ServerContext& context_;
  AccountStore accounts_;
  const DemoSeedOptions& options_;
  std::vector<DemoAccount> created_;
};

// The email addresses of these people double as lookup keys: loadDemoWorld finds the seeded
// businesses through them. Changing one here makes databases seeded with the former address fail
// that lookup.
const DemoPerson kPharmacyOwner{"owner@uzima.example",    "Amina", "Otieno", "0712345678", roles::kAll,
                                "Uzima Pharmacy, owner (ALL)"};
const DemoPerson kPharmacyManager{"manager@uzima.example", "Brian", "Kamau", "0722345678", roles::kManage,
                                  "Uzima Pharmacy, manager at Main (MANAGE)"};
const DemoPerson kPharmacyCashier{"cashier@uzima.example", "Cynthia", "Wanjiru", "0733345678", roles::kPos,
                                  "Uzima Pharmacy, cashier at Westlands (POS)"};
const DemoPerson kOtherPharmacyOwner{"owner@baraka.example", "David", "Mwangi", "0744345678", roles::kAll,
                                     "Baraka Chemists, owner (ALL)"};
const DemoPerson kDistributorOwner{"owner@medisource.example", "Esther", "Njeri", "0755345678", roles::kAll,
                                   "Medisource Distributors, owner (ALL)"};
const DemoPerson kTestDistributorOwner{"owner@testline.example", "Felix", "Ochieng", "0766345678", roles::kAll,
                                       "Testline Pharma Supplies (test business), owner (ALL)"};
const DemoPerson kManufacturerOwner{"owner@kilele.example", "Grace", "Achieng", "0777345678", roles::kAll,
                                    "Kilele Pharmaceuticals, owner (ALL)"};

// Turns a demo email address into a user id and throws if there is no such account, so later
// seeding stops early instead of working with an empty id. The store's time of 0 plays no part, as
// this only reads.
Id userIdOf(Connection& connection, const std::string& email) {
  auto credentials = AccountStore(connection, 0).credentials(email);
  if (!credentials) throw std::runtime_error("the demo account " + email + " is missing");
  return credentials->userId;
}

// Rebuilds a DemoBusiness from its owner's row alone. The owner's branch can stand for the main
// branch because DemoBuilder::business places each owner there.
DemoBusiness businessOf(Connection& connection, const std::string& ownerEmail) {
  DemoBusiness found;
  found.ownerId = userIdOf(connection, ownerEmail);
  connection.sql() << "SELECT business_id, branch_id FROM users WHERE id = :id", soci::use(found.ownerId),
      soci::into(found.id), soci::into(found.mainBranchId);
  return found;
}
}  // namespace

// Creates five businesses with seven people and returns their sign-ins in order of creation,
// starting with the pharmacy's owner, manager and cashier.
std::vector<DemoAccount> seedDemoAccounts(ServerContext& context, Connection& connection,
                                          const DemoSeedOptions& options) {
  // Declared outside the transaction's work but using the same connection, so everything the
  // builder writes belongs to the transaction opened next.
  DemoBuilder demo(context, connection, options);
  Transaction transaction(connection);
  const DemoBusiness pharmacy = demo.business("Uzima Pharmacy", business_types::kPharmacy,
                                              "Kimathi Street, Nairobi", -1.2841, 36.8233, false, kPharmacyOwner);
  // The pharmacy alone gets a second branch, and its id is kept because the cashier is placed
  // there.
  const Id westlands = demo.branch(pharmacy.id, "Westlands", "Woodvale Grove, Westlands, Nairobi", false, -1.2676,
                                   36.8108);
  demo.person(pharmacy.id, pharmacy.mainBranchId, kPharmacyManager, false);
  demo.person(pharmacy.id, westlands, kPharmacyCashier, false);
  demo.business("Baraka Chemists", business_types::kPharmacy, "Moi Avenue, Mombasa", -4.0435, 39.6682, false,
                kOtherPharmacyOwner);
  demo.business("Medisource Distributors", business_types::kDistributor, "Enterprise Road, Industrial Area, Nairobi",
                -1.3080, 36.8500, false, kDistributorOwner);
  // The one business created with the test flag set.
  demo.business("Testline Pharma Supplies", business_types::kDistributor, "Mombasa Road, Nairobi", -1.3250, 36.8790,
                true, kTestDistributorOwner);
  demo.business("Kilele Pharmaceuticals", business_types::kManufacturer, "Thika Road, Ruiru", -1.1460, 36.9600,
                false, kManufacturerOwner);
  const long long now = context.clock.nowMs();
  // Written in the same transaction as the accounts, so the mark that this seed has run is
  // committed together with them.
  connection.sql() << "INSERT INTO seed_runs (name, applied_at) VALUES ('accounts', :at)", soci::use(now);
  transaction.commit();
  return demo.created();
}

// Collects the ids that later seeds build on by reading them back from the database, so it also
// works in a run that did not create the accounts itself. It throws if one of the accounts it
// looks up is missing.
DemoWorld loadDemoWorld(Connection& connection) {
  DemoWorld world;
  world.pharmacy = businessOf(connection, kPharmacyOwner.email);
  world.managerId = userIdOf(connection, kPharmacyManager.email);
  world.cashierId = userIdOf(connection, kPharmacyCashier.email);
  // The Westlands branch is found through the cashier, the one person seeded there. Moving the
  // cashier to another branch would change what this returns.
  connection.sql() << "SELECT branch_id FROM users WHERE id = :id", soci::use(world.cashierId),
      soci::into(world.westlandsBranchId);
  world.otherPharmacy = businessOf(connection, kOtherPharmacyOwner.email);
  world.distributor = businessOf(connection, kDistributorOwner.email);
  world.testDistributor = businessOf(connection, kTestDistributorOwner.email);
  world.manufacturer = businessOf(connection, kManufacturerOwner.email);
  return world;
}

}  // namespace selvarinex::server

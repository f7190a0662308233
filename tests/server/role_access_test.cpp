/*
 * Calls the routes behind the side panel as members with one role each and compares who is let in
 * with a table of expected roles. For a pharmacy, a distributor and a manufacturer it creates a
 * user per role, signs that user in and walks the whole table: 3 owners, 8 roles and 16 routes
 * make 384 calls on each engine. Only the line between refused and let in is checked, not what a
 * route does with the request.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/server/order_fixture.h"

namespace selvarinex::server::testing {
namespace {

// Who gets past the door of each route a destination of the side panel calls: a member holding one
// role, on each side of the trade. Admitted means any answer but 401 and 403 (the bodies are empty,
// so an admitted write is refused for its body and writes nothing, except the business edit).
class RoleAccess : public TradeTest {};

// Both the list of roles to try and the table's shorthand for a route open to them all. A role
// missing here is not tried at all.
constexpr const char* kEveryRole = "ALL ADMIN MANAGE STOCK SALES POS PROCUREMENT BIDDING";

// Splits at white space into whole names, so the lookup below compares complete roles and not
// parts of the text. Names without a word give an empty set, which admits nobody.
std::set<std::string> rolesIn(const std::string& names) {
  std::set<std::string> roles;
  std::istringstream words(names);
  for (std::string role; words >> role;) roles.insert(role);
  return roles;
}

struct Door {
  std::string destination;
  std::string method;
  std::string path;
  // Sent with POST only; a GET ignores it.
  Json body;
  std::string pharmacy;  // the roles admitted in a pharmacy
  std::string supplier;  // in a distributor and in a manufacturer
};

TEST_P(RoleAccess, EachDestinationAdmitsTheRolesTheSidePanelOffersItTo) {
  const std::string medisource = std::to_string(businessOf(kDistributor));
  // The method is part of the door: GET /stock admits SALES and POS, while POST /stock refuses
  // both. The two sides can differ too: GET /orders takes SALES from a supplier and refuses it to
  // a pharmacy.
  const std::vector<Door> doors{
      {"Pos", "GET", "/stock", nullptr, "ALL ADMIN MANAGE STOCK SALES POS", "ALL ADMIN MANAGE STOCK SALES POS"},
      {"Pos", "POST", "/pos/place", Json::object(), "ALL ADMIN MANAGE SALES POS", "ALL ADMIN MANAGE SALES POS"},
      {"Pos", "GET", "/pos", nullptr, "ALL ADMIN MANAGE SALES POS", "ALL ADMIN MANAGE SALES POS"},
      {"Stock, Bulk Upload", "POST", "/stock", Json::array(), "ALL ADMIN MANAGE STOCK", "ALL ADMIN MANAGE STOCK"},
      {"Stock, Bulk Upload", "GET", "/products/all", nullptr, "ALL ADMIN MANAGE STOCK", "ALL ADMIN MANAGE STOCK"},
      {"Buy", "GET", "/users/distributors", nullptr, kEveryRole, kEveryRole},
      {"Buy", "GET", "/stock/distributor/" + medisource, nullptr, kEveryRole, kEveryRole},
      {"Buy", "POST", "/orders/place", Json::object(), "ALL ADMIN MANAGE SALES PROCUREMENT", ""},
      {"My Bids", "GET", "/bidding/getMyBidOrders", nullptr, "ALL ADMIN SALES BIDDING", ""},
      {"Bidding", "GET", "/bidding/active", nullptr, "", "ALL ADMIN MANAGE SALES BIDDING"},
      {"Bidding", "GET", "/bidding/getMyBids", nullptr, "", "ALL ADMIN MANAGE SALES BIDDING"},
      {"Bidding", "POST", "/bidding/placeBid", Json::object(), "", "ALL ADMIN MANAGE SALES BIDDING"},
      {"Orders", "GET", "/orders/myorders", nullptr, "ALL ADMIN MANAGE PROCUREMENT", ""},
      {"Orders", "GET", "/orders", nullptr, "", "ALL ADMIN MANAGE SALES"},
      {"Account", "POST", "/users/profile/edit", Json{{"pharmacode", "PPB/0042"}}, "ALL ADMIN MANAGE",
       "ALL ADMIN MANAGE"},
      {"Account", "GET", "/users/staff/all", nullptr, "ALL ADMIN MANAGE", "ALL ADMIN MANAGE"},
  };

  for (const char* owner : {kOwner, kDistributor, kManufacturer}) {
    // One side is made a std::string so that the texts are compared; two const char pointers would
    // be compared by address.
    const bool pharmacy = owner == std::string(kOwner);
    for (const auto& role : rolesIn(kEveryRole)) {
      // A new user for each role, so that a door opened by one role cannot be credited to another.
      const std::string member = token(newUser(owner, role));
      for (const auto& door : doors) {
        const Answer answer =
            door.method == "GET" ? api().get(door.path, member) : api().post(door.path, door.body, member);
        const bool admitted = rolesIn(pharmacy ? door.pharmacy : door.supplier).count(role) > 0;
        const std::string where = door.destination + ": " + door.method + " " + door.path + " by " + role + " of " +
                                  owner + " -> " + std::to_string(answer.status) + " " + answer.body;
        // Status 0 means no answer came. It is neither 401 nor 403 and would count as admitted
        // below, so it ends the test here.
        ASSERT_NE(answer.status, 0) << where;
        EXPECT_EQ(answer.status != 401 && answer.status != 403, admitted) << where;
        // A refusal also has to carry a message for the user; the bare status is not enough.
        if (!admitted) {
          EXPECT_FALSE(answer.json()["message"].get<std::string>().empty()) << where;
        }
      }
    }
  }
}

SELVARINEX_ON_BOTH_ENGINES(RoleAccess);

}  // namespace
}  // namespace selvarinex::server::testing

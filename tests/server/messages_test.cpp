/*
 * Checks the messages that businesses get about orders, bids and low stock, and the request that
 * lists them. The tests drive real requests through the fixture, then count rows in the messages
 * table or read the newest one, so both a missing message and one sent to the wrong business show
 * up. The listing tests cover who may read, the order, the limit of 500 and the read flag, which
 * changes once a message has been fetched. Counts are compared before and after a step wherever
 * the setup itself writes messages.
 */
#include <gtest/gtest.h>

#include <functional>

#include "server/store/message_store.h"
#include "tests/server/bid_fixture.h"

namespace selvarinex::server::testing {
namespace {

class Messages : public BidTest {
 protected:
  // Every business that could wrongly receive a message.
  std::vector<Id> everyone() {
    return {businessOf(kOwner), businessOf(kDistributor), businessOf(kSecondDistributor), businessOf(kOtherOwner)};
  }
  long long countFor(Id businessId) {
    return server().scalar("SELECT COUNT(*) FROM messages WHERE business_id = " + std::to_string(businessId));
  }
  // Joins the title and the text with " | " so that one search can check the end of the title
  // together with the start of the text. A business without messages gives an empty string, which
  // fails such a search instead of crashing on front().
  std::string newestTitleFor(Id businessId) {
    Connection connection = server().database().connect();
    const auto rows = MessageStore(connection, 0).latest(businessId, 1);
    return rows.empty() ? std::string() : rows.front().action + " | " + rows.front().message;
  }
  Answer messagesOf(Id businessId, const std::string& bearer) {
    httplib::Headers headers;
    // An empty bearer leaves the header out altogether, so a missing token and a malformed one can
    // be tested apart.
    if (!bearer.empty()) headers.emplace("Authorization", "Bearer " + bearer);
    return api().getRaw("/message/" + std::to_string(businessId), headers);
  }
  Id firstLine(Id orderId) { return order(orderId)["orderDetails"][0]["id"]; }
  Answer sell(Id stockId, Id productId, long long quantity) {
    return api().post("/pos/place", saleBody({{stockId, productId, quantity, 100.0}}), token(kOwner));
  }
};

// Each event, in the order a trade goes through them: exactly one message, to the business on the
// other side, titled for the event.
TEST_P(Messages, EachEventWritesOneMessageToTheOtherSideOnly) {
  const Id amoxil = biddableProduct("Amoxil 500");
  const Id panadol = biddableProduct("Panadol");
  const Id pharmacy = businessOf(kOwner);
  const Id supplier = businessOf(kDistributor);
  const std::string uzima = "Uzima Pharmacy";
  const std::string medisource = "Medisource Distributors";
  // The actions below capture these three by reference and read them when they run, not when the
  // table is built. Each placed order replaces the id that the following steps work on.
  Id order = 0;
  Id bid = 0;
  Id bidItem = 0;
  const auto step = [&](const std::string& status) {
    // The status is copied because the parameter is gone by the time the returned action runs;
    // order stays a reference so that the action sees the current id.
    return [&, status] { return setStatus(order, {{"order_status", status}}, kDistributor); };
  };
  const auto partly = [&] {
    return setStatus(order,
                     {{"order_status", "PARTIALLY-ACCEPTED"},
                      {"partially_accepted", Json::array({{{"id", firstLine(order)}, {"status", "PARTIALLY-ACCEPTED"},
                                                           {"amount", 1}}})}},
                     kDistributor);
  };
  const auto answerChanges = [&](const std::string& action) {
    return [&, action] {
      return api().post("/orders/partial/" + std::to_string(order) + "?action=" + action, std::nullopt, token(kOwner));
    };
  };
  const auto placeOrder = [&](std::vector<OrderItem> items) {
    return [&, items] {
      const Answer answer = this->place(placeBody(supplier, items));
      // A refused placement has no id to read; its answer is returned as it is and the loop below
      // stops on the status.
      if (answer.status == 200) order = answer.json()["id"];
      return answer;
    };
  };
  // The messages count order lines, not units: these two lines of 2 units each read as "2 items",
  // and the later single line of 3 units reads as "1 item".
  const std::vector<OrderItem> two{{amoxil, 2, 100.0, 0.0}, {panadol, 2, 100.0, 0.0}};

  struct Event {
    std::string what;
    std::function<Answer()> act;
    Id to;
    std::string title;  // the start of "action | message"
  };
  // The sequence cannot be reordered, as each step needs the state left by the one before. It
  // walks four orders: one partly accepted, delivered and partly returned, one declined, one
  // accepted and delivered whole, and one whose changes are declined. A bid that is placed,
  // changed and accepted ends it.
  const std::vector<Event> events{
      {"placed", placeOrder(two), supplier, "Order #"},
      {"partly accepted", partly, pharmacy, " partly accepted | " + medisource + " partly accepted your order of 2 items"},
      {"changes accepted", answerChanges("accept"), supplier, " changes accepted | " + uzima},
      {"preparing", step("PREPARING"), pharmacy, " being prepared | " + medisource + " is preparing"},
      {"shipped", step("SHIPPED"), pharmacy, " shipped | " + medisource + " shipped your order of 2 items"},
      {"delivered with a line returned",
       [&] {
         return setStatus(order, {{"order_status", "DELIVERED"}, {"backorder", Json::array({{{"id", firstLine(order)}}})}},
                          kOwner);
       },
       supplier, " delivered with returns | " + uzima + " took delivery of its order of 2 items and returned 1 item"},
      {"return accepted",
       [&] {
         return api().get("/orders/" + std::to_string(order) + "/backorder/?action=accept", token(kDistributor));
       },
       pharmacy, " return accepted | " + medisource + " took back"},
      {"placed again", placeOrder({{amoxil, 3, 100.0, 0.0}}), supplier, " placed | " + uzima + " placed an order of 1 item"},
      {"declined", step("DECLINED"), pharmacy, " declined | " + medisource + " declined your order of 1 item"},
      {"placed a third", placeOrder(two), supplier, " placed"},
      {"accepted", step("ACCEPTED"), pharmacy, " accepted | " + medisource + " accepted your order of 2 items"},
      {"preparing it", step("PREPARING"), pharmacy, " being prepared"},
      {"shipping it", step("SHIPPED"), pharmacy, " shipped"},
      {"delivered whole", [&] { return setStatus(order, {{"order_status", "DELIVERED"}}, kOwner); }, supplier,
       " delivered | " + uzima + " took delivery of its order of 2 items"},
      {"placed a fourth", placeOrder(two), supplier, " placed"},
      {"partly accepted again", partly, pharmacy, " partly accepted"},
      {"changes declined", answerChanges("decline"), supplier, " changes declined | " + uzima},
      {"bid placed",
       [&] {
         bidItem = bidOrderOf({amoxil}, 10)["bid_items"][0]["id"];
         const Answer answer = this->bid(bidItem, 95.5);
         // The id is kept from the first bid only. The change to 94.00 does not store a new one,
         // yet accepting this id must report Ksh 94.00, so a second bid on the same item has to
         // update the first.
         if (answer.status == 200) bid = answer.json()["id"];
         return answer;
       },
       pharmacy, "Bid on Amoxil 500 | " + medisource + " offers 10 Amoxil 500 at Ksh 95.50 a unit"},
      {"bid changed", [&] { return this->bid(bidItem, 94.0); }, pharmacy, "Bid on Amoxil 500 | " + medisource},
      {"bid accepted", [&] { return accept(bid); }, supplier,
       "Bid accepted: Amoxil 500 | " + uzima + " accepted your bid of Ksh 94.00 a unit for 10 Amoxil 500"},
  };

  for (const auto& event : events) {
    std::map<Id, long long> before;
    for (const Id business : everyone()) before[business] = countFor(business);
    const Answer answer = event.act();
    // Stops the test at the first refusal, since the later events would work on an order or bid in
    // the wrong state.
    ASSERT_EQ(answer.status, 200) << event.what << ": " << answer.body;
    for (const Id business : everyone())
      EXPECT_EQ(countFor(business) - before[business], business == event.to ? 1 : 0)
          << event.what << ", business " << business;
    const std::string newest = newestTitleFor(event.to);
    // Searches anywhere in the text, because most titles follow an order number that the table
    // cannot know in advance.
    EXPECT_NE(newest.find(event.title), std::string::npos) << event.what << ": " << newest;
  }
}

TEST_P(Messages, ARefusedStepLeavesNoMessage) {
  const Id amoxil = biddableProduct("Amoxil 500");
  const Id id = placed({{amoxil, 2, 100.0, 0.0}});
  // Counted after the order is placed, as placing already writes a message to the supplier. The
  // two refusals that follow are a supplier skipping from pending to shipped and a pharmacy
  // accepting its own order.
  const long long before = server().scalar("SELECT COUNT(*) FROM messages");
  EXPECT_EQ(setStatus(id, {{"order_status", "SHIPPED"}}, kDistributor).status, 400);
  EXPECT_EQ(setStatus(id, {{"order_status", "ACCEPTED"}}, kOwner).status, 400);
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM messages"), before);
}

// A line below its alert quantity is told once; a restock above it makes the next fall tell again.
TEST_P(Messages, LowStockIsToldOncePerFallBelowTheAlert) {
  const Id product = newProduct("Amoxil 500");
  const Id line = stockLine(product, 10, farFuture(), 100.0, std::nullopt, kOwner);  // alert 5
  const Id pharmacy = businessOf(kOwner);
  struct Case {
    std::string what;
    long long sell;
    std::optional<long long> restockTo;
    long long told;  // low-stock messages so far
  };
  // The line goes 10, 6, 5, 4, 2. At 5 it equals the alert and nothing is told; at 4 the first
  // message comes, and 2 adds none. Set to 3 and sold to 2 it never rose above 5, so the count
  // stays 1. Set to 20 and sold to 4 it falls through the alert again, which makes 2.
  const std::vector<Case> cases{
      {"10 to 6: above the alert", 4, {}, 0},
      {"6 to 5: at the alert", 1, {}, 0},
      {"5 to 4: below", 1, {}, 1},
      {"4 to 2: still below", 2, {}, 1},
      {"restocked to 3, sold to 2: never back up", 1, 3, 1},
      {"restocked to 20, sold to 4: below again", 16, 20, 2},
  };
  for (const auto& c : cases) {
    // The restock goes straight into the table with no request of its own, so the sale after it
    // must be enough to bring the second message.
    if (c.restockTo) run("UPDATE stock SET quantity = " + std::to_string(*c.restockTo) + " WHERE id = " + std::to_string(line));
    const Answer sold = sell(line, product, c.sell);
    ASSERT_EQ(sold.status, 200) << c.what << ": " << sold.body;
    EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM messages WHERE action = 'Low stock: Amoxil 500'"), c.told) << c.what;
  }
  // The six sales leave no other message with the pharmacy, so its total equals the low-stock
  // count.
  EXPECT_EQ(countFor(pharmacy), 2);
  EXPECT_NE(newestTitleFor(pharmacy).find("Only 4 of Amoxil 500 left at Main, below the alert quantity of 5"),
            std::string::npos)
      << newestTitleFor(pharmacy);
}

TEST_P(Messages, AnAcceptanceThatEmptiesTheSuppliersLineTellsTheSupplier) {
  const Id product = newProduct("Amoxil 500");
  stockLine(product, 8, farFuture());  // the distributor's, alert 5
  // Accepting 6 of the 8 units leaves 2, below the alert of 5.
  const Id id = placed({{product, 6, 100.0, 0.0}});
  const Id supplier = businessOf(kDistributor);
  // Taken after placing, which has already told the supplier about the order, so the difference
  // holds just what the acceptance wrote.
  const long long before = countFor(supplier);
  ASSERT_EQ(setStatus(id, {{"order_status", "ACCEPTED"}}, kDistributor).status, 200);
  EXPECT_EQ(countFor(supplier) - before, 1);
  EXPECT_NE(newestTitleFor(supplier).find("Low stock: Amoxil 500 | Only 2 of Amoxil 500 left"), std::string::npos);
  EXPECT_EQ(countFor(businessOf(kOwner)), 1);  // its "accepted"
}

TEST_P(Messages, OnlyTheCallersOwnBusinessWithAToken) {
  const Id pharmacy = businessOf(kOwner);
  // A missing or unreadable token gives 401, while a valid token of another business gives 403.
  const Answer noToken = messagesOf(pharmacy, "");
  EXPECT_EQ(noToken.status, 401);
  const Answer other = messagesOf(pharmacy, token(kDistributor));
  EXPECT_EQ(other.status, 403);
  EXPECT_NE(other.body.find("\"message\""), std::string::npos) << other.body;
  EXPECT_EQ(messagesOf(pharmacy, "not-a-token").status, 401);
  EXPECT_EQ(messagesOf(pharmacy, token(kCashier)).status, 200);  // any signed-in user of the business
}

TEST_P(Messages, NewestFirstAtMostFiveHundredAndReadOnceFetched) {
  const Id pharmacy = businessOf(kOwner);
  {
    Connection connection = server().database().connect();
    Transaction transaction(connection);
    MessageStore store(connection, server().clock().nowMs());
    // One more than the limit, so "Title 1" drops off and the last entry is "Title 2". The store
    // gets the clock once for all 501, so newest first has to mean last added first.
    for (int i = 1; i <= 501; ++i) store.add(pharmacy, {"Title " + std::to_string(i), "Text " + std::to_string(i)});
    // Added last, so it would head the pharmacy's list if the list were not kept to one business.
    store.add(businessOf(kDistributor), {"Not yours", "Not yours"});
    transaction.commit();
  }
  const Answer first = messagesOf(pharmacy, token(kOwner));
  ASSERT_EQ(first.status, 200) << first.body;
  const Json list = first.json();
  ASSERT_EQ(list.size(), 500u);
  EXPECT_EQ(list[0]["action"], "Title 501");
  EXPECT_EQ(list[499]["action"], "Title 2");
  EXPECT_EQ(list[0]["message"], "Text 501");
  EXPECT_TRUE(list[0]["id"].is_number_integer());
  EXPECT_TRUE(list[0]["body"].is_null());
  // The first fetch still shows the messages as unread; its effect on the flag is seen in the next
  // one.
  for (const auto& message : list) EXPECT_EQ(message["read"], false) << message;

  {
    Connection connection = server().database().connect();
    MessageStore(connection, server().clock().nowMs()).add(pharmacy, {"Title 502", "Text 502"});
  }
  // Another user of the same business fetches this time, and what the owner fetched counts as
  // read, so the flag belongs to the business and not to each user. Only the message added in
  // between is unread.
  const Json again = messagesOf(pharmacy, token(kManager)).json();
  ASSERT_EQ(again.size(), 500u);
  EXPECT_EQ(again[0]["action"], "Title 502");
  EXPECT_EQ(again[0]["read"], false);
  EXPECT_EQ(again[1]["read"], true);
  EXPECT_EQ(again[499]["read"], true);
}

SELVARINEX_ON_BOTH_ENGINES(Messages);

}  // namespace
}  // namespace selvarinex::server::testing

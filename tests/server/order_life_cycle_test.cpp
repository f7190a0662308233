/*
 * Drives orders through the HTTP interface as both supplier and pharmacy, checking the order's
 * JSON against the stock rows in the database. One test walks the whole route from placing to a
 * returned line; the others take a stage each, and several jump straight to it by writing the
 * status with SQL. Units leave the supplier's stock when an order is accepted in full or in part,
 * and reach the pharmacy's branch on delivery. Refused requests must change nothing, so many
 * checks compare the state before and after.
 */
#include <gtest/gtest.h>

#include "tests/server/order_fixture.h"

namespace selvarinex::server::testing {
namespace {

constexpr long long kDayMs = 24LL * 3600 * 1000;

class OrderLifeCycle : public TradeTest {
 protected:
  // Sent as the pharmacy's owner, since it is the buyer who answers a partial acceptance. The word
  // travels in the query string and there is no body.
  Answer partialAnswer(Id orderId, const std::string& action) {
    return api().post("/orders/partial/" + std::to_string(orderId) + "?action=" + action, std::nullopt, token(kOwner));
  }
  // Sent as the distributor, who takes the goods back. It is a GET that changes the order and the
  // stock, so repeating an accepted call gives 409, not the same answer. `slash` picks between the
  // two spellings of the path, both of which must work.
  Answer returnAnswer(Id orderId, const std::string& action, bool slash = true) {
    return api().get(
        "/orders/" + std::to_string(orderId) + (slash ? "/backorder/" : "/backorder") + "?action=" + action,
        token(kDistributor));
  }
  // Takes the decisions as plain JSON rather than a list, so that tests can also send something
  // that is not a list.
  Json partly(const Json& decisions) {
    return Json{{"order_status", "PARTIALLY-ACCEPTED"}, {"partially_accepted", decisions}};
  }
  // Repeats the line's own id and price as the server gave them, so `line` must come from a
  // fetched order; only status and amount are the test's choice.
  Json decision(const Json& line, const std::string& status, const Json& amount) {
    return Json{
        {"id", line["id"]}, {"status", status}, {"price", line["item_price"]}, {"amount", amount}, {"name", nullptr}};
  }
};

// Place, partly accept, accepted by the pharmacy, prepare, ship, deliver with a line refused, the
// return taken back: the stock of both sides after each step.
TEST_P(OrderLifeCycle, GoodsAndStockFollowTheOrderToTheEnd) {
  const Id amoxil = newProduct("Amoxil 500");
  const Id panadol = newProduct("Panadol Extra");
  // The expired line is created first and alone could fill the order, so choosing stock by id or
  // by quantity would show up as a change from 50.
  const Id expired = stockLine(amoxil, 50, server().clock().nowMs() - kDayMs, 100.0, 16.0);
  const Id later = stockLine(amoxil, 10, farFuture(), 100.0, 16.0);
  const Id sooner = stockLine(amoxil, 5, server().clock().nowMs() + 30 * kDayMs, 100.0, 16.0);
  const Id panadolLine = stockLine(panadol, 20, std::nullopt, 50.0);
  const Id shelf = branchOf(kOwner);
  stockLine(panadol, 3, farFuture(), 80.0, std::nullopt, kOwner);

  // The price is the soonest-expiring line's; VAT 16% on top.
  const Id id = placed({{amoxil, 8, 100.0, 16.0}, {panadol, 6, 50.0, 0.0}});
  Json placedOrder = order(id);
  EXPECT_EQ(placedOrder["order_status"], "PENDING");
  // 928 + 300 = 1228: the payment includes VAT, which only the first product carries here.
  EXPECT_DOUBLE_EQ(placedOrder["payment_amount"].get<double>(), 8 * 116.0 + 6 * 50.0);
  // Before acceptance the line already shows the soonest-expiring live stock line, although 5
  // units there cannot cover the 8 ordered.
  EXPECT_EQ(lineOf(placedOrder, amoxil)["stocks"][0]["id"], sooner);

  // 7 of 8 Amoxil: first expiry first (5 from the sooner line, 2 from the later), never the expired one.
  const Json amoxilLine = lineOf(placedOrder, amoxil);
  // The second product gets no decision, so it must come out accepted in full and give up its 6
  // units, 20 down to 14.
  Answer step = setStatus(id, partly(Json::array({decision(amoxilLine, "PARTIALLY-ACCEPTED", 7)})), kDistributor);
  ASSERT_EQ(step.status, 200) << step.body;
  Json now = step.json();
  EXPECT_EQ(now["order_status"], "PARTIALLY-ACCEPTED");
  EXPECT_EQ(lineOf(now, amoxil)["quantity"], 7);
  EXPECT_EQ(lineOf(now, amoxil)["status"], "PARTIALLY-ACCEPTED");
  EXPECT_DOUBLE_EQ(lineOf(now, amoxil)["total_price"].get<double>(), 700.0);
  EXPECT_EQ(lineOf(now, panadol)["status"], "ACCEPTED");
  // The payment is worked out again for the smaller quantity: 812 + 300 = 1112, down from 1228.
  EXPECT_DOUBLE_EQ(now["payment_amount"].get<double>(), 7 * 116.0 + 6 * 50.0);
  EXPECT_EQ(quantityOf(sooner), 0);
  EXPECT_EQ(quantityOf(later), 8);
  EXPECT_EQ(quantityOf(expired), 50);
  EXPECT_EQ(quantityOf(panadolLine), 14);

  step = partialAnswer(id, "accept");
  ASSERT_EQ(step.status, 200) << step.body;
  EXPECT_EQ(step.json()["order_status"], "ACCEPTED");
  for (const char* status : {"PREPARING", "SHIPPED"}) {
    step = setStatus(id, {{"order_status", status}}, kDistributor);
    ASSERT_EQ(step.status, 200) << step.body;
  }
  // The units were taken at the partial acceptance. The pharmacy's consent, preparing and shipping
  // must not take them again, and nothing is on the pharmacy's shelf yet.
  EXPECT_EQ(quantityOf(later), 8);
  EXPECT_EQ(unitsIn(shelf, amoxil), 0);

  // The pharmacy refuses the Panadol: the Amoxil arrives on a new line, the Panadol line stays as it was.
  const Json panadolOrdered = lineOf(now, panadol);
  // `backorder` names the refused lines by order line id, not by product id. Lines it leaves out
  // count as received.
  step = setStatus(id, {{"order_status", "DELIVERED"}, {"backorder", Json::array({{{"id", panadolOrdered["id"]}}})}},
                   kOwner);
  ASSERT_EQ(step.status, 200) << step.body;
  now = step.json();
  EXPECT_EQ(now["delivery_status"], "BACKORDER");
  EXPECT_EQ(lineOf(now, panadol)["status"], "PEDNING-DENIED");
  EXPECT_DOUBLE_EQ(now["payment_amount"].get<double>(), 7 * 116.0);
  EXPECT_EQ(unitsIn(shelf, amoxil), 7);
  EXPECT_EQ(unitsIn(shelf, panadol), 3);
  // The new shelf line costs the pharmacy what it was charged before VAT: 100.0 becomes 10000
  // cents.
  EXPECT_EQ(server().scalar("SELECT cost_price_cents FROM stock WHERE product_id = " + std::to_string(amoxil) +
                            " AND branch_id = " + std::to_string(shelf)),
            10000);
  // The delivered line has no selling price yet. The count covers every branch, and the supplier's
  // three lines all have a price, so exactly 1 is expected.
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM stock WHERE selling_price_cents IS NULL AND product_id = " +
                            std::to_string(amoxil)),
            1);
  EXPECT_NE(server().scalar("SELECT delivered_at FROM orders WHERE id = " + std::to_string(id)), 0);

  step = returnAnswer(id, "accept");
  ASSERT_EQ(step.status, 200) << step.body;
  now = step.json();
  EXPECT_EQ(now["delivery_status"], "RETURNED");
  EXPECT_EQ(lineOf(now, panadol)["status"], "DENIED");
  EXPECT_DOUBLE_EQ(lineOf(now, panadol)["total_price"].get<double>(), 0.0);
  // The 6 refused units go back to the line they came from, 14 up to 20, and not when the pharmacy
  // refuses them but when the supplier accepts the return.
  EXPECT_EQ(quantityOf(panadolLine), 20);
  // A second acceptance is refused, so the same units cannot be put back twice.
  EXPECT_EQ(returnAnswer(id, "accept").status, 409);
}

// A second delivery tops up the pharmacy's line of the product instead of adding one.
TEST_P(OrderLifeCycle, DeliveryTopsUpTheBranchsLineAndWithoutRefusalsIsDelivered) {
  const Id panadol = newProduct("Panadol Extra");
  stockLine(panadol, 20, farFuture(), 50.0);
  const Id own = stockLine(panadol, 3, farFuture(), 80.0, std::nullopt, kOwner);
  const Id id = placed({{panadol, 4, 50.0, 0.0}});
  // Each step needs the one before it, so the test stops at the first that fails.
  for (const char* status : {"ACCEPTED", "PREPARING", "SHIPPED"})
    ASSERT_EQ(setStatus(id, {{"order_status", status}}, kDistributor).status, 200);
  const Json line = lineOf(order(id), panadol);
  // In turn: the same line twice, an id that is not in the order, an element that is not an
  // object, and a value that is not a list.
  const std::vector<Json> malformed = {Json::array({{{"id", line["id"]}}, {{"id", line["id"]}}}),
                                       Json::array({{{"id", 999999}}}), Json::array({7}), Json::object()};
  for (const auto& refused : malformed) {
    EXPECT_EQ(setStatus(id, {{"order_status", "DELIVERED"}, {"backorder", refused}}, kOwner).status, 400) << refused;
    EXPECT_EQ(quantityOf(own), 3);
  }
  // This succeeds only if the order is still SHIPPED, so it also shows that the refused attempts
  // did not move it on. The pharmacy's line goes from 3 to 7.
  const Answer delivered = setStatus(id, {{"order_status", "DELIVERED"}}, kOwner);
  ASSERT_EQ(delivered.status, 200) << delivered.body;
  EXPECT_EQ(delivered.json()["delivery_status"], "DELIVERED");
  EXPECT_EQ(quantityOf(own), 7);
  EXPECT_EQ(linesIn(branchOf(kOwner), panadol), 1);
}

// Declining a changed order puts every unit taken back, onto a live line when the one it came
// from has been deleted meanwhile.
TEST_P(OrderLifeCycle, DecliningAChangedOrderReturnsTheUnits) {
  const Id amoxil = newProduct("Amoxil 500");
  const Id sooner = stockLine(amoxil, 2, server().clock().nowMs() + 30 * kDayMs);
  const Id later = stockLine(amoxil, 10, farFuture());
  const Id panadol = newProduct("Panadol Extra");
  const Id onlyPanadol = stockLine(panadol, 4, farFuture(), 50.0);
  const Id id = placed({{amoxil, 6, 100.0, 0.0}, {panadol, 3, 50.0, 0.0}});
  const Json line = lineOf(order(id), amoxil);
  // Of the 5 units accepted, 2 come from the sooner line and 3 from the later, leaving 0 and 7.
  ASSERT_EQ(setStatus(id, partly(Json::array({decision(line, "PARTIALLY-ACCEPTED", 5)})), kDistributor).status, 200);
  EXPECT_EQ(quantityOf(sooner), 0);
  EXPECT_EQ(quantityOf(later), 7);
  EXPECT_EQ(quantityOf(onlyPanadol), 1);
  // Deletes the sooner line, which has a live sibling, and the second product's only line, so that
  // the decline meets both cases.
  run("UPDATE stock SET deleted_at = 1 WHERE id IN (" + std::to_string(sooner) + ", " + std::to_string(onlyPanadol) +
      ")");

  const Answer declined = partialAnswer(id, "decline");
  ASSERT_EQ(declined.status, 200) << declined.body;
  EXPECT_EQ(declined.json()["order_status"], "DECLINED");
  // 7 + 3 of its own + 2 from the deleted line = 12.
  EXPECT_EQ(quantityOf(later), 12);
  // No live line of the product left: a new one like the deleted line.
  const Id supplierMain = mainBranchOf(businessOf(kDistributor));
  EXPECT_EQ(linesIn(supplierMain, panadol), 1);
  // Only the 3 returned units count; the 1 left on the deleted line stays there.
  EXPECT_EQ(unitsIn(supplierMain, panadol), 3);
  EXPECT_EQ(partialAnswer(id, "accept").status, 409);
}

// One row of the step table: a status, the side that asks, the request body and the expected HTTP
// status.
struct StepCase {
  const char* status;  // the order's status before the request
  bool bySupplier;
  Json body;
  int expected;
};

// Who may take which step from which status: allowed steps pass, the others are refused (400 for a
// step that is not the caller's or not yet possible, 409 for one the order has moved past) and
// change nothing, neither the order nor either side's stock.
TEST_P(OrderLifeCycle, StepTable) {
  const Id amoxil = newProduct("Amoxil 500");
  const Id supplierLine = stockLine(amoxil, 1000, farFuture());
  // The same step can give either code: PREPARING is 400 from PENDING, being too early, and 409
  // once the order is PREPARING. A `backorder` key sent with ACCEPTED is refused even when its
  // list is empty.
  const std::vector<StepCase> cases = {
      {"PENDING", true, {{"order_status", "ACCEPTED"}}, 200},
      {"PENDING", true, {{"order_status", "DECLINED"}}, 200},
      {"PENDING", true, {{"order_status", "PREPARING"}}, 400},
      {"PENDING", true, {{"order_status", "DELIVERED"}}, 400},
      {"PENDING", true, {{"order_status", "PENDING"}}, 400},
      {"PENDING", true, {{"order_status", "PACKED"}}, 400},
      {"PENDING", true, {{"order_status", "ACCEPTED"}, {"backorder", Json::array()}}, 400},
      {"PENDING", false, {{"order_status", "ACCEPTED"}}, 400},
      {"PENDING", false, {{"order_status", "DECLINED"}}, 400},
      {"ACCEPTED", true, {{"order_status", "ACCEPTED"}}, 409},
      {"ACCEPTED", true, {{"order_status", "DECLINED"}}, 409},
      {"ACCEPTED", true, {{"order_status", "PREPARING"}}, 200},
      {"ACCEPTED", false, {{"order_status", "PREPARING"}}, 400},
      {"PARTIALLY-ACCEPTED", true, {{"order_status", "ACCEPTED"}}, 409},
      {"PARTIALLY-ACCEPTED", false, {{"order_status", "ACCEPTED"}}, 400},
      {"PREPARING", true, {{"order_status", "SHIPPED"}}, 200},
      {"PREPARING", true, {{"order_status", "PREPARING"}}, 409},
      {"PREPARING", false, {{"order_status", "SHIPPED"}}, 400},
      {"SHIPPED", false, {{"order_status", "DELIVERED"}}, 200},
      {"SHIPPED", true, {{"order_status", "DELIVERED"}}, 400},
      {"SHIPPED", true, {{"order_status", "SHIPPED"}}, 409},
      {"DELIVERED", false, {{"order_status", "DELIVERED"}}, 409},
      {"DELIVERED", true, {{"order_status", "ACCEPTED"}}, 409},
      {"DECLINED", true, {{"order_status", "ACCEPTED"}}, 409},
      {"DECLINED", true, {{"order_status", "SHIPPED"}}, 400},
      {"DECLINED", false, {{"order_status", "DELIVERED"}}, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.status) + (c.bySupplier ? " supplier " : " pharmacy ") + c.body.dump());
    const Id id = placed({{amoxil, 2, 100.0, 0.0}});
    // Writing the status directly skips the steps that lead to it, so no stock is taken on the
    // way. That is why the snapshots below are read after this update.
    run("UPDATE orders SET order_status = '" + std::string(c.status) + "' WHERE id = " + std::to_string(id));
    const Json before = order(id);
    const long long supplierUnits = quantityOf(supplierLine);
    const long long shelfUnits = unitsIn(branchOf(kOwner), amoxil);

    const Answer answer = setStatus(id, c.body, c.bySupplier ? kDistributor : kOwner);
    EXPECT_EQ(answer.status, c.expected) << answer.body;
    // An allowed step may move stock, so the checks for an unchanged state apply to refused steps
    // alone.
    if (c.expected == 200) {
      EXPECT_EQ(answer.json()["order_status"], c.body["order_status"]);
      continue;
    }
    // A refusal has to name the order it is about, as "#" and the id.
    EXPECT_NE(answer.json()["message"].get<std::string>().find("#" + std::to_string(id)), std::string::npos)
        << answer.body;
    EXPECT_EQ(order(id), before);
    EXPECT_EQ(quantityOf(supplierLine), supplierUnits);
    EXPECT_EQ(unitsIn(branchOf(kOwner), amoxil), shelfUnits);
  }
}

// The answers to a changed order and to returned items: only their own words, only in their state.
TEST_P(OrderLifeCycle, AnswersToChangesAndReturnsNeedTheirStateAndWord) {
  const Id amoxil = newProduct("Amoxil 500");
  stockLine(amoxil, 100, farFuture());
  const Id id = placed({{amoxil, 2, 100.0, 0.0}});
  // The order is still PENDING, so even the right word is refused with 409.
  EXPECT_EQ(partialAnswer(id, "accept").status, 409);
  EXPECT_EQ(returnAnswer(id, "accept").status, 409);
  EXPECT_EQ(returnAnswer(id, "accept", false).status, 409);
  run("UPDATE orders SET order_status = 'PARTIALLY-ACCEPTED' WHERE id = " + std::to_string(id));
  // Now the state fits and the word does not, which gives 400, and the message has to mention a
  // word that would be accepted.
  const Answer word = partialAnswer(id, "maybe");
  EXPECT_EQ(word.status, 400);
  EXPECT_NE(word.body.find("decline"), std::string::npos) << word.body;
  run("UPDATE orders SET order_status = 'DELIVERED', delivery_status = 'BACKORDER' WHERE id = " + std::to_string(id));
  EXPECT_EQ(returnAnswer(id, "reject").status, 400);
  // The pharmacy cannot take its own return back.
  EXPECT_EQ(api().get("/orders/" + std::to_string(id) + "/backorder/?action=accept", token(kOwner)).status, 400);
  // Passes only because the two refused answers above left the return open; it also covers the
  // path without the slash.
  EXPECT_EQ(returnAnswer(id, "accept", false).status, 200);
}

TEST_P(OrderLifeCycle, MalformedLineDecisionsAreRefused) {
  const Id amoxil = newProduct("Amoxil 500");
  const Id panadol = newProduct("Panadol Extra");
  const Id amoxilLine = stockLine(amoxil, 100, farFuture());
  stockLine(panadol, 100, farFuture(), 50.0);
  // A second order for the same product supplies a line id that exists but belongs elsewhere, so
  // the server must check the order and not just the id.
  const Id other = placed({{amoxil, 1, 100.0, 0.0}});
  const Id id = placed({{amoxil, 4, 100.0, 0.0}, {panadol, 2, 50.0, 0.0}});
  const Json current = order(id);
  const Json first = lineOf(current, amoxil), second = lineOf(current, panadol);
  const Json foreign = lineOf(order(other), amoxil);
  // Unlike decision(), this sends a fixed price and name. The request at the end of the test is
  // built the same way and gets 200, so those two values alone do not cause a refusal.
  auto with = [&](const Json& line, const Json& status, const Json& amount) {
    return Json{{"id", line["id"]}, {"status", status}, {"price", 1}, {"amount", amount}, {"name", "x"}};
  };
  // The first product was ordered 4 times, so 5 is just over the limit. Denying both lines is
  // refused too, as a partial acceptance must supply something.
  const std::vector<std::pair<const char*, Json>> cases = {
      {"foreign line", Json::array({with(foreign, "ACCEPTED", 1)})},
      {"amount 0", Json::array({with(first, "PARTIALLY-ACCEPTED", 0)})},
      {"amount above ordered", Json::array({with(first, "PARTIALLY-ACCEPTED", 5)})},
      {"fraction", Json::array({with(first, "PARTIALLY-ACCEPTED", 2.5)})},
      {"text amount", Json::array({with(first, "PARTIALLY-ACCEPTED", "3")})},
      {"repeated line", Json::array({with(first, "PARTIALLY-ACCEPTED", 3), with(first, "ACCEPTED", 4)})},
      {"unknown status", Json::array({with(first, "MAYBE", 3)})},
      {"all denied", Json::array({with(first, "DENIED", 4), with(second, "DENIED", 2)})},
      {"not a list", Json::object()},
  };
  for (const auto& [what, decisions] : cases) {
    SCOPED_TRACE(what);
    const Answer answer = setStatus(id, partly(decisions), kDistributor);
    EXPECT_EQ(answer.status, 400) << answer.body;
    // Compares the whole order, so a decision applied before the bad one was found would show up
    // here.
    EXPECT_EQ(order(id), current);
    EXPECT_EQ(quantityOf(amoxilLine), 100);
  }
  // A denied line takes nothing; a line left out is supplied as ordered.
  const Answer answer = setStatus(id, partly(Json::array({with(second, "DENIED", 2)})), kDistributor);
  ASSERT_EQ(answer.status, 200) << answer.body;
  EXPECT_DOUBLE_EQ(lineOf(answer.json(), panadol)["total_price"].get<double>(), 0.0);
  // 4 * 100 for the line left out and nothing for the denied one; the first product's stock drops
  // from 100 to 96.
  EXPECT_DOUBLE_EQ(answer.json()["payment_amount"].get<double>(), 400.0);
  EXPECT_EQ(quantityOf(amoxilLine), 96);
}

// Accepting needs the units: short stock refuses the whole step and takes nothing.
TEST_P(OrderLifeCycle, AcceptingMoreThanTheStockHoldsIsRefusedWhole) {
  const Id amoxil = newProduct("Amoxil 500");
  const Id panadol = newProduct("Panadol Extra");
  const Id amoxilLine = stockLine(amoxil, 10, farFuture());
  const Id panadolLine = stockLine(panadol, 5, farFuture(), 50.0);
  const Id id = placed({{amoxil, 3, 100.0, 0.0}, {panadol, 5, 50.0, 0.0}});
  // The order was placed while 5 were in stock; the shortage appears afterwards, so it is the
  // acceptance that has to notice it.
  run("UPDATE stock SET quantity = 4 WHERE id = " + std::to_string(panadolLine));
  const Answer answer = setStatus(id, {{"order_status", "ACCEPTED"}}, kDistributor);
  EXPECT_EQ(answer.status, 400);
  EXPECT_NE(answer.body.find("Only 4 of Panadol Extra"), std::string::npos) << answer.body;
  // The first product had enough, yet its 3 units must not stay taken when the second falls short.
  EXPECT_EQ(quantityOf(amoxilLine), 10);
  EXPECT_EQ(order(id)["order_status"], "PENDING");
}

// TEST_P bodies run only for a suite that is instantiated with parameters, so a new suite written
// this way needs its own such line.
SELVARINEX_ON_BOTH_ENGINES(OrderLifeCycle);

}  // namespace
}  // namespace selvarinex::server::testing

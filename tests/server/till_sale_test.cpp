/*
 * Checks how the server records sales that a till sends under its own id, possibly late, repeated
 * or at the same moment. Each test puts a line on the shelf, posts sales built by tillSale, then
 * compares the answers with the rows and quantities actually stored. Together they pin down that
 * one id means one sale, that only a sale marked as sold offline may exceed stock or pass expiry,
 * and that the till's date and id are checked before anything is recorded.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "server/common/local_time.h"
#include "tests/server/shop_fixture.h"

namespace selvarinex::server::testing {
namespace {

constexpr const char* kSaleId = "3f6c2a9e-51b7-4d0c-8e2a-9b1d7c4e0f52";
constexpr long long kMinuteMs = 60'000;

// Sales a till sends with its own id for each sale, late and perhaps more than once.
class TillSales : public ShopTest {
 protected:
  // A null id or date is left out of the body rather than sent as null, so the same helper builds
  // sales with and without them. Other odd values, such as true or -1, are sent as they are.
  static Json tillSale(const std::vector<SoldItem>& items, const Json& clientSaleId, const Json& soldAt = nullptr) {
    Json body = saleBody(items);
    if (!clientSaleId.is_null()) body["client_sale_id"] = clientSaleId;
    if (!soldAt.is_null()) body["sold_at"] = soldAt;
    return body;
  }
  // Counts stored sales rather than trusting the answers: a duplicate could hide behind two
  // identical replies.
  long long salesUnder(const std::string& clientSaleId) {
    return server().scalar("SELECT COUNT(*) FROM orders WHERE client_sale_id = '" + clientSaleId + "'");
  }
  long long now() { return server().clock().nowMs(); }
};

TEST_P(TillSales, TheSameSaleSentAgainIsRecordedOnceAndAnsweredAsTheFirstTime) {
  const Id line = addLine(main(), {{"quantity", 10}});
  const Json body = tillSale({{line, productId(), 2, 50.0}}, kSaleId);

  const Answer first = sell(kOwner, body);
  // The first sale takes the shelf from 10 to 8. The update then leaves 1 at a new price, so a
  // retry for 2 at the old price could not pass as a new sale; an identical answer means the
  // recorded sale was recognised.
  ASSERT_EQ(first.status, 200) << first.body;
  // The till's retry: its answer was lost, or the till restarted; the shelf and the price moved on.
  ASSERT_EQ(api().put("/stock/" + std::to_string(line), Json{{"selling_price", 55.0}, {"quantity", 1}},
                      token(kOwner)).status,
            200);
  const Answer again = sell(kOwner, body);

  EXPECT_EQ(again.status, first.status);
  EXPECT_EQ(again.body, first.body);
  EXPECT_EQ(salesUnder(kSaleId), 1);
  // Still the 1 set by the update: the retry took nothing more off the shelf.
  EXPECT_EQ(quantityOf(line), 1);
  // The same id in capitals is the same sale.
  Json shouted = body;
  shouted["client_sale_id"] = "3F6C2A9E-51B7-4D0C-8E2A-9B1D7C4E0F52";
  EXPECT_EQ(sell(kOwner, shouted).body, first.body);
  EXPECT_EQ(salesUnder(kSaleId), 1);
}

TEST_P(TillSales, TwoDeliveriesAtOnceRecordOneSaleAndGetTheSameAnswer) {
  constexpr int kDeliveries = 8;
  const Id line = addLine(main(), {{"quantity", 10}});
  const Json body = tillSale({{line, productId(), 3, 50.0}}, kSaleId);
  // Signed in once, before the threads start; they only read the string.
  const std::string& seller = token(kOwner);

  std::vector<Answer> answers(kDeliveries);
  std::atomic<bool> go{false};
  std::vector<std::thread> tills;
  for (int i = 0; i < kDeliveries; ++i) {
    tills.emplace_back([&, i] {
      // Each thread has its own client, so the deliveries travel on separate connections instead
      // of queueing on one.
      ApiClient client(server().port());
      while (!go) std::this_thread::yield();
      // Each thread writes only its own slot of a vector that is never resized, and the slots are
      // read after the joins, so no lock is needed.
      answers[i] = client.post("/pos/place", body, seller);
    });
  }
  // The threads spin until this point, so their requests overlap as closely as possible instead of
  // following the order of thread creation.
  go = true;
  for (auto& till : tills) till.join();

  ASSERT_EQ(answers[0].status, 200) << answers[0].body;
  for (const auto& answer : answers) {
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, answers[0].body);
  }
  EXPECT_EQ(salesUnder(kSaleId), 1);
  // 10 - 3 = 7: of the eight deliveries, one was taken off the shelf.
  EXPECT_EQ(quantityOf(line), 7);
}

TEST_P(TillSales, TheIdOfARecordedSaleWithAnotherSaleIsRefused) {
  const Id line = addLine(main(), {{"quantity", 10}});
  ASSERT_EQ(sell(kOwner, tillSale({{line, productId(), 1, 50.0}}, kSaleId)).status, 200);

  // The id is the same but the quantity is 4 instead of 1, so this is no retry. Answering with the
  // first sale would hide the mismatch, hence the conflict status and a message that names the id.
  const Answer other = sell(kOwner, tillSale({{line, productId(), 4, 50.0}}, kSaleId));
  EXPECT_EQ(other.status, 409);
  EXPECT_NE(other.json()["message"].get<std::string>().find(kSaleId), std::string::npos) << other.body;
  EXPECT_EQ(salesUnder(kSaleId), 1);
  // 10 - 1 = 9: only the first sale counts.
  EXPECT_EQ(quantityOf(line), 9);
}

// The goods left the counter while the till was offline and the shelf was sold meanwhile: the sale
// is recorded, the line stops at zero, and the business is told what to count.
TEST_P(TillSales, ALateSaleBeyondStockIsRecordedWithItsShortfall) {
  const Id line = addLine(main(), {{"quantity", 3}, {"alert_quantity", nullptr}});
  const std::string product = lineIn(stockOf(kOwner), line).value()["product"]["name"];

  const Answer online = sell(kOwner, saleBody({{line, productId(), 5, 50.0}}));
  EXPECT_EQ(online.status, 400);
  EXPECT_EQ(online.json()["message"], "Only 3 of " + product + " left");

  // With its id but sent at the counter, the till's sale is refused as well: the cashier can still say so.
  const Answer atCounter = sell(kOwner, tillSale({{line, productId(), 5, 50.0}}, kSaleId));
  EXPECT_EQ(atCounter.status, 400);
  // The refused attempt leaves nothing under the id, so the till can use it again for the sale
  // below.
  EXPECT_EQ(salesUnder(kSaleId), 0);
  Json soldOffline = tillSale({{line, productId(), 5, 50.0}}, kSaleId);
  // This flag is the only difference from the sale just refused.
  soldOffline["sold_offline"] = true;
  const Answer late = sell(kOwner, soldOffline);
  ASSERT_EQ(late.status, 200) << late.body;
  // Asked for 5 with 3 on the shelf: the line stops at 0, the missing 2 are kept as shortfall, and
  // the sale still shows all 5.
  EXPECT_EQ(quantityOf(line), 0);
  const std::string sale = std::to_string(late.json()["id"].get<Id>());
  EXPECT_EQ(server().scalar("SELECT shortfall FROM order_details WHERE order_id = " + sale), 2);
  EXPECT_EQ(server().scalar("SELECT quantity FROM order_details WHERE order_id = " + sale), 5);

  const Id business = server().scalar("SELECT business_id FROM stock WHERE id = " + std::to_string(line));
  // The message route lies outside "/api", so the test uses getRaw and builds the bearer header
  // itself.
  httplib::Headers bearer{{"Authorization", "Bearer " + token(kOwner)}};
  const Json messages = api().getRaw("/message/" + std::to_string(business), bearer).json();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0]["action"], "Sold offline beyond stock: 2 of " + product);
  EXPECT_NE(messages[0]["message"].get<std::string>().find("Sale #" + sale), std::string::npos);
}

// Expiry is judged at the sale's moment. A line that expired before it refuses a sale the counter
// can still take back; one the till completed offline is recorded, and the business told to take the
// line off the shelf. A sale made while the line was good stands.
TEST_P(TillSales, ALateSaleOfAnExpiredLineIsRecordedOnlyWhenSoldOffline) {
  constexpr long long kDayMs = 24 * 60 * kMinuteMs;
  // The line expired two days ago; the sales below are dated on both sides of that moment.
  const Id line = addLine(main(), {{"quantity", 10}, {"expiry_date", now() - 2 * kDayMs}, {"alert_quantity", nullptr}});
  const std::string product = lineIn(stockOf(kOwner), line).value()["product"]["name"];
  // The day is written for an offset of 180 minutes, that is +03:00, as the server's message is
  // expected to show it.
  const std::string expiredOn = " expired on " + localDayText(now() - 2 * kDayMs, 180) + ": not for sale";

  const Answer online = sell(kOwner, saleBody({{line, productId(), 1, 50.0}}));
  EXPECT_EQ(online.status, 400);
  EXPECT_EQ(online.json()["message"], product + expiredOn);
  // Dated one day ago, which is after the expiry, and not marked as offline: an id and an earlier
  // date alone do not get it accepted.
  const Answer late = sell(kOwner, tillSale({{line, productId(), 1, 50.0}}, kSaleId, now() - kDayMs));
  EXPECT_EQ(late.status, 400);
  EXPECT_EQ(late.json()["message"], product + expiredOn);
  EXPECT_EQ(quantityOf(line), 10);

  // Dated three days ago, one day before the expiry, so it is accepted without the offline flag.
  // It needs its own id because kSaleId is used again below.
  const Answer beforeExpiry =
      sell(kOwner, tillSale({{line, productId(), 3, 50.0}}, "0b1e4c7a-2d3f-4a5b-8c6d-7e8f9a0b1c2d", now() - 3 * kDayMs));
  ASSERT_EQ(beforeExpiry.status, 200) << beforeExpiry.body;

  // The same line appears twice with one item each, to check that the message adds them up to 2.
  Json soldOffline = tillSale({{line, productId(), 1, 50.0}, {line, productId(), 1, 50.0}}, kSaleId, now() - kDayMs);
  soldOffline["sold_offline"] = true;
  const Answer recorded = sell(kOwner, soldOffline);
  ASSERT_EQ(recorded.status, 200) << recorded.body;
  // 10 - 3 from the sale before expiry - 2 from the offline one = 5.
  EXPECT_EQ(quantityOf(line), 5);
  const std::string sale = std::to_string(recorded.json()["id"].get<Id>());

  const Id business = server().scalar("SELECT business_id FROM stock WHERE id = " + std::to_string(line));
  httplib::Headers bearer{{"Authorization", "Bearer " + token(kOwner)}};
  const Json messages = api().getRaw("/message/" + std::to_string(business), bearer).json();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0]["action"], "Sold offline past expiry: 2 of " + product);
  EXPECT_EQ(messages[0]["message"], "Sale #" + sale + " at Main was made offline and sold 2 of " + product +
                                        ", which expired on " + localDayText(now() - 2 * kDayMs, 180) +
                                        ". Take the expired stock off the shelf.");
  // Two rows of one expired line give one message, not one for each row.
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM messages WHERE action LIKE 'Sold offline past expiry%'"), 1);
}

// "sold_at" becomes the sale's date when it lies between 30 days ago and 5 minutes ahead.
TEST_P(TillSales, TheSaleIsDatedByTheTillWithinBounds) {
  const Id line = addLine(main(), {{"quantity", 100}});
  const long long at = now();
  // Writes the local time at the given offset and appends the zone text. The offset and the zone
  // must agree for the result to name the moment passed in; an empty zone gives the form without
  // one.
  const auto iso = [](long long ms, int offsetMinutes, const std::string& zone) {
    return localDateTime(ms, offsetMinutes) + zone;
  };
  // Cut down to whole seconds, so that the number and its text forms stand for the same instant:
  // 5678 ms becomes 5000.
  const long long twoHoursAgo = (at - 2 * kHourMs) / 1000 * 1000;
  struct Case {
    Json soldAt;
    int status;
    std::optional<long long> recordedAs;  // the order date kept, when recorded
    std::string refusal;
  };
  // The accepted values are one instant written four ways, then one just inside each bound: 4
  // minutes ahead and 29 days ago. The refused ones lie just outside, at 6 minutes and 31 days, or
  // have the wrong form: no zone, a date alone, digits in a string, a fraction, a negative number,
  // a boolean.
  const std::vector<Case> cases{
      {twoHoursAgo, 200, twoHoursAgo, ""},
      {iso(twoHoursAgo, 180, "+03:00"), 200, twoHoursAgo, ""},
      {iso(twoHoursAgo, 0, "Z"), 200, twoHoursAgo, ""},
      {iso(twoHoursAgo, -60, "-01:00"), 200, twoHoursAgo, ""},
      {at + 4 * kMinuteMs, 200, at + 4 * kMinuteMs, ""},
      {at - 29 * kDayMs, 200, at - 29 * kDayMs, ""},
      {at + 6 * kMinuteMs, 400, {}, "minutes ahead of the server's clock"},
      {at - 31 * kDayMs, 400, {}, "is more than 30 days ago"},
      {iso(twoHoursAgo, 180, ""), 400, {}, "with its zone"},
      {localDateTime(at, 180).substr(0, 10), 400, {}, "with its zone"},
      {std::to_string(twoHoursAgo), 400, {}, "with its zone"},
      {static_cast<double>(twoHoursAgo) + 0.5, 400, {}, "epoch milliseconds"},
      {-1, 400, {}, "epoch milliseconds"},
      {true, 400, {}, "epoch milliseconds"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string serial = std::to_string(++n);
    // Pads the serial to the 12 digits of the last group, so 10 becomes ten zeros and "10". Every
    // case needs a fresh id, or it would be taken for a repeat of an earlier sale.
    const std::string id = "00000000-0000-4000-8000-" + std::string(12 - serial.size(), '0') + serial;
    const Answer answer = sell(kOwner, tillSale({{line, productId(), 1, 50.0}}, id, c.soldAt));
    EXPECT_EQ(answer.status, c.status) << c.soldAt.dump() << " " << answer.body;
    if (c.recordedAs)
      EXPECT_EQ(server().scalar("SELECT order_date FROM orders WHERE client_sale_id = '" + id + "'"), *c.recordedAs)
          << c.soldAt.dump();
    else
      EXPECT_NE(answer.body.find(c.refusal), std::string::npos) << c.soldAt.dump() << " " << answer.body;
  }
  // Six of the cases expect status 200 and sell one item each; the refused ones must leave the
  // shelf alone.
  EXPECT_EQ(quantityOf(line), 100 - 6);
}

TEST_P(TillSales, AMalformedIdIsRefusedAndChangesNothing) {
  const Id line = addLine(main(), {{"quantity", 10}});
  // In turn: too short, no hyphens, braces, a letter that is no hex digit, a trailing hyphen, and
  // a leading space that keeps the length at 36. The last two are not strings at all, though the
  // array holds a valid id.
  const std::vector<Json> malformed{
      "abc",
      "3f6c2a9e51b74d0c8e2a9b1d7c4e0f52",
      "{3f6c2a9e-51b7-4d0c-8e2a-9b1d7c4e0f52}",
      "3f6c2a9e-51b7-4d0c-8e2a-9b1d7c4e0f5g",
      "3f6c2a9e-51b7-4d0c-8e2a-9b1d7c4e0f52-",
      " 3f6c2a9e-51b7-4d0c-8e2a-9b1d7c4e0f5",
      42,
      Json::array({kSaleId}),
  };
  for (const auto& id : malformed) {
    const Answer answer = sell(kOwner, tillSale({{line, productId(), 1, 50.0}}, id));
    EXPECT_EQ(answer.status, 400) << id.dump();
    // The refusal has to name the field, so that a 400 for some other reason does not pass.
    EXPECT_NE(answer.body.find("client_sale_id"), std::string::npos) << answer.body;
  }
  EXPECT_EQ(quantityOf(line), 10);
}

// TEST_P only defines the tests; without this instantiation none of them would run.
SELVARINEX_ON_BOTH_ENGINES(TillSales);

}  // namespace
}  // namespace selvarinex::server::testing

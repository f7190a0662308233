#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/server/order_fixture.h"

namespace selvarinex::server::testing {
namespace {

class ConcurrentOrders : public TradeTest {};

// Two supplier users accepting orders that race for the last units: the units there are go to the
// winners, every other acceptance is refused whole, and the stock never goes below zero.
TEST_P(ConcurrentOrders, AcceptancesNeverTakeMoreThanTheStockHolds) {
  constexpr int kOrders = 8;
  const Id amoxil = newProduct("Amoxil 500");
  const Id sooner = stockLine(amoxil, 4, farFuture());
  const Id later = stockLine(amoxil, 5, farFuture() + 1);
  std::vector<Id> orders;
  for (int i = 0; i < kOrders; ++i) orders.push_back(placed({{amoxil, 3, 100.0, 0.0}}));
  const std::string users[] = {token(kDistributor), token(newUser(kDistributor, "SALES"))};

  std::atomic<int> accepted{0}, refused{0}, other{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < kOrders; ++i) {
    threads.emplace_back([&, i] {
      ApiClient client(server().port());
      while (!go) std::this_thread::yield();
      const Answer answer =
          client.put("/orders/" + std::to_string(orders[i]), Json{{"order_status", "ACCEPTED"}}, users[i % 2]);
      (answer.status == 200 ? accepted : answer.status == 400 ? refused : other)++;
    });
  }
  go = true;
  for (auto& thread : threads) thread.join();

  EXPECT_EQ(other, 0);
  EXPECT_EQ(accepted, 3);
  EXPECT_EQ(refused, kOrders - 3);
  EXPECT_GE(quantityOf(sooner), 0);
  EXPECT_GE(quantityOf(later), 0);
  EXPECT_EQ(quantityOf(sooner) + quantityOf(later), 0);
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM orders WHERE order_status = 'ACCEPTED'"), accepted);
  EXPECT_EQ(server().scalar("SELECT COALESCE(SUM(quantity), 0) FROM order_stock_takes"), 3 * accepted);
}

SELVARINEX_ON_BOTH_ENGINES(ConcurrentOrders);

}  // namespace
}  // namespace selvarinex::server::testing

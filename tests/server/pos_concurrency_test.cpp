#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/server/shop_fixture.h"

namespace selvarinex::server::testing {
namespace {

class ConcurrentSales : public ShopTest {};

// Many counters selling the last units of one line at once: exactly the units there are get sold,
// every other sale is refused, and the recorded sales add up to what left the shelf.
TEST_P(ConcurrentSales, NeverSellMoreThanTheShelfHolds) {
  constexpr int kClients = 16;
  constexpr long long kUnits = 10;
  const Id line = addLine(main(), {{"quantity", kUnits}, {"selling_price", 50.0}});
  const Json body = saleBody({{line, productId(), 1, 50.0}});
  const std::string& seller = token(kOwner);

  std::atomic<int> sold{0}, refused{0}, other{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&] {
      ApiClient client(server().port());
      while (!go) std::this_thread::yield();
      const Answer answer = client.post("/pos/place", body, seller);
      (answer.status == 200 ? sold : answer.status == 400 ? refused : other)++;
    });
  }
  go = true;
  for (auto& client : clients) client.join();

  EXPECT_EQ(sold, kUnits);
  EXPECT_EQ(refused, kClients - kUnits);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(quantityOf(line), 0);
  EXPECT_EQ(server().scalar("SELECT COALESCE(SUM(quantity), 0) FROM order_details WHERE stock_id = " +
                            std::to_string(line)),
            kUnits);
}

// Edits that do not set the quantity (a discount, an alert level) while the counter sells must not
// put sold units back on the shelf.
TEST_P(ConcurrentSales, EditsDuringSalesKeepTheCount) {
  constexpr int kSellers = 6;
  constexpr int kSalesEach = 8;
  const Id line = addLine(main(), {{"quantity", 100}, {"selling_price", 50.0}});
  const Json sale = saleBody({{line, productId(), 1, 50.0}});
  const std::string& owner = token(kOwner);
  const std::string path = "/stock/" + std::to_string(line);

  std::atomic<int> sold{0}, editsDone{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kSellers; ++i) {
    threads.emplace_back([&] {
      ApiClient client(server().port());
      for (int n = 0; n < kSalesEach; ++n) sold += client.post("/pos/place", sale, owner).status == 200;
    });
  }
  threads.emplace_back([&] {
    ApiClient client(server().port());
    for (int n = 0; n < 2 * kSalesEach; ++n) {
      const Json edit = n % 2 ? Json{{"promotion_amt", 0}, {"promotion", false}} : Json{{"alert_quantity", n}};
      editsDone += client.put(path, edit, owner).status == 200;
    }
  });
  for (auto& thread : threads) thread.join();

  EXPECT_EQ(sold, kSellers * kSalesEach);
  EXPECT_EQ(editsDone, 2 * kSalesEach);
  EXPECT_EQ(quantityOf(line), 100 - kSellers * kSalesEach);
}

SELVARINEX_ON_BOTH_ENGINES(ConcurrentSales);

}  // namespace
}  // namespace selvarinex::server::testing

#include "tests/server/shop_fixture.h"

namespace selvarinex::server::testing {

Json saleBody(const std::vector<SoldItem>& items, double discount) {
  Json details = Json::array();
  double subtotal = 0.0;
  for (const auto& item : items) {
    const double total = item.itemPrice * static_cast<double>(item.quantity);
    subtotal += total;
    details.push_back(Json{{"product_id", item.productId ? Json(*item.productId) : Json(nullptr)},
                           {"quantity", item.quantity},
                           {"item_price", item.itemPrice},
                           {"total_price", total},
                           {"stock_id", item.stockId}});
  }
  return Json{{"order_type", "POS"},
              {"payment_ref", "5f0c1e2a-7b3d-4c59-9e8f-0a1b2c3d4e5f"},
              {"payment_status", "PAID"},
              {"placed_by", "Amina Otieno"},
              {"discount", discount},
              {"payment_method", "CASH"},
              {"payment_amount", subtotal - discount},
              {"order_details", details}};
}

Json newLine(Id productId, Id branchId, const Json& overrides) {
  Json line{{"product", {{"id", productId}}},
            {"quantity", 10},
            {"alert_quantity", 2},
            {"branch", {{"id", branchId}}},
            {"expiry_date", "2031-05-01"},
            {"notification_period", 3},
            {"selling_price", 50.0},
            {"cost_price", 30.0},
            {"isTaxable", false},
            {"taxRate", nullptr},
            {"strength", "500 MG"}};
  for (const auto& [key, value] : overrides.items()) line[key] = value;
  return line;
}

const std::string& ShopTest::token(const std::string& email) {
  auto found = tokens_.find(email);
  if (found == tokens_.end()) found = tokens_.emplace(email, api().tokenFor(email)).first;
  return found->second;
}

Id ShopTest::homeBranch(const std::string& email) {
  auto found = branches_.find(email);
  if (found == branches_.end())
    found = branches_.emplace(email, api().signIn(email, kDemoPassword)["branch"]["id"].get<Id>()).first;
  return found->second;
}

Id ShopTest::productId(int index) {
  return server().scalar("SELECT id FROM products ORDER BY id LIMIT 1 OFFSET " + std::to_string(index));
}

Id ShopTest::addLine(Id branchId, const Json& overrides, const std::string& email) {
  const Answer answer = api().post("/stock", Json::array({newLine(productId(), branchId, overrides)}), token(email),
                                   branchId);
  EXPECT_EQ(answer.status, 200) << answer.body;
  return server().scalar("SELECT MAX(id) FROM stock");
}

Json ShopTest::stockOf(const std::string& email, std::optional<Id> branch) {
  const Answer answer = api().get("/stock", token(email), branch);
  EXPECT_EQ(answer.status, 200) << answer.body;
  return answer.status == 200 ? answer.json() : Json::array();
}

std::optional<Json> ShopTest::lineIn(const Json& stock, Id lineId) {
  for (const auto& line : stock)
    if (line["id"] == lineId) return line;
  return std::nullopt;
}

long long ShopTest::quantityOf(Id lineId) {
  return server().scalar("SELECT quantity FROM stock WHERE id = " + std::to_string(lineId));
}

Answer ShopTest::sell(const std::string& email, const Json& body, std::optional<Id> branch) {
  return api().post("/pos/place", body, token(email), branch);
}

}  // namespace selvarinex::server::testing

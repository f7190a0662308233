// Stock against the real backend: two lines added from the catalogue show in the list, one is edited,
// discounted and deleted; a line of another business can be neither edited nor deleted.

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "e2e_fixture.h"
#include "platform/testing/await_task.h"

#include <QTimeZone>

#include <set>

using platform::testing::awaitTask;

namespace {

// True when the change failed with 403 or 404 (not merely a bad body).
bool refusedAsNotOurs(QCoro::Task<> change) {
  try {
    awaitTask(std::move(change));
  } catch (const UnauthorisedException&) {
    return true;
  } catch (const FetchDataException& failure) {
    return failure.message().contains(QStringLiteral("404"));
  } catch (...) {
  }
  return false;
}

class StockEndToEnd : public e2e::EndToEndTest {
 protected:
  std::shared_ptr<StockManageMentNotifier> stock() { return container().read(stockManageMentServiceProvider); }

  // Signs in and waits for the branch's stock.
  void signInAs(const QString& email) {
    auto auth = container().read(authenticationServiceProvider);
    // After a restart the stored session signs in silently first; let it land before switching user.
    if (store().user()) {
      ASSERT_TRUE(e2e::waitUntil([&] { return auth->state().hasData(); }));
    }
    awaitTask(auth->newLogin(email, e2e::server().demoPassword()));
    ASSERT_TRUE(e2e::waitUntil([&] { return stock()->state().allStockData.hasData(); }));
  }

  // Fetches the stock again and gives the line with this id, if any.
  std::optional<StockData> freshLine(qint64 id) {
    awaitTask(stock()->init());
    for (const StockData& line : *stock()->state().allStockData.dataOrNull())
      if (line.id == id) return line;
    return std::nullopt;
  }

  // The stock line holding the product with this id.
  std::optional<StockData> lineOfProduct(qint64 productId) {
    for (const StockData& line : *stock()->state().allStockData.dataOrNull())
      if (line.product && line.product->id == productId) return line;
    return std::nullopt;
  }
};

TEST_F(StockEndToEnd, AddEditDiscountAndDeleteALine) {
  signInAs(QStringLiteral("owner@uzima.example"));
  awaitTask(stock()->initAllStock());
  ASSERT_TRUE(stock()->state().allProductsData.hasData());

  // Two catalogue products the branch does not hold yet.
  std::set<qint64> held;
  for (const StockData& line : *stock()->state().allStockData.dataOrNull())
    if (line.product) held.insert(line.product->id);
  StockList lines;
  for (const ProductData& product : *stock()->state().allProductsData.dataOrNull()) {
    if (lines.size() == 2 || !product.id || held.count(*product.id)) continue;
    StockData line;
    line.id = product.id;
    line.quantity = 40 + lines.size();
    line.alertQuantity = 5;
    line.strength = "500 MG";
    line.expiryDate = QDateTime(QDate::currentDate().addYears(1), QTime(0, 0)).toMSecsSinceEpoch();
    line.notificationPeriod = 3;
    line.sellingPrice = 120.5;
    line.costPrice = 80.0;
    line.isTaxable = true;
    line.taxRate = 16.0;
    lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 2);
  awaitTask(stock()->addStock(lines));
  ASSERT_TRUE(e2e::waitUntil([&] { return lineOfProduct(*lines[0].id) && lineOfProduct(*lines[1].id); }));
  const StockData added = *lineOfProduct(*lines[1].id);
  EXPECT_EQ(added.quantity, 41);
  EXPECT_EQ(added.sellingPrice, 120.5);
  EXPECT_EQ(added.strengthText(), "500 MG");
  // The backend reads the date in the shop's time zone (the demo shop keeps Nairobi time).
  const QTimeZone shop = QTimeZone(3 * 3600);
  EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(*added.expiryDate, shop).date(), QDate::currentDate().addYears(1));

  StockData edit = added;
  edit.quantity = 12;
  edit.sellingPrice = 99.99;
  edit.taxRate = 8.5;
  awaitTask(stock()->editStock(edit));
  StockData edited = *freshLine(*added.id);
  EXPECT_EQ(edited.quantity, 12);
  EXPECT_EQ(edited.sellingPrice, 99.99);
  EXPECT_EQ(edited.taxRate, 8.5);

  StockData discount;
  discount.id = added.id;
  discount.promotionAmt = 10.0;
  awaitTask(stock()->addDiscount(discount));
  const StockData discounted = *freshLine(*added.id);
  EXPECT_TRUE(discounted.isOnPromotion());
  EXPECT_EQ(discounted.salePrice(), 89.99);
  awaitTask(stock()->removeDiscount(discounted));
  EXPECT_FALSE(freshLine(*added.id)->isOnPromotion());

  awaitTask(stock()->deleteStock(added));
  EXPECT_EQ(freshLine(*added.id), std::nullopt);
  EXPECT_TRUE(lineOfProduct(*lines[0].id).has_value());  // the other line stays
}

TEST_F(StockEndToEnd, ALineOfAnotherBusinessStaysAsItWas) {
  signInAs(QStringLiteral("owner@baraka.example"));
  const StockList theirs = *stock()->state().allStockData.dataOrNull();
  ASSERT_FALSE(theirs.isEmpty());
  const StockData target = theirs.front();

  restart();
  signInAs(QStringLiteral("owner@uzima.example"));
  StockData edit = target;
  edit.quantity = 9999;
  edit.promotionAmt = 1.0;
  EXPECT_TRUE(refusedAsNotOurs(stock()->editStock(edit)));
  EXPECT_TRUE(refusedAsNotOurs(stock()->addDiscount(edit)));
  EXPECT_TRUE(refusedAsNotOurs(stock()->deleteStock(target)));

  restart();
  signInAs(QStringLiteral("owner@baraka.example"));
  const auto after = freshLine(*target.id);
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->quantity, target.quantity);
  EXPECT_EQ(after->promotionAmt, target.promotionAmt);
}

}  // namespace

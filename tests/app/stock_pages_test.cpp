#include "app/modules/stock_management/view/add_stock_page.h"
#include "app/modules/stock_management/view/manage_stock_page.h"
#include "app/modules/stock_management/view/stock_detail_page.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"
#include "app_ui/src/sreens/stock_ui/ui_add_stock.h"
#include "app_ui/src/sreens/stock_ui/ui_manage_stock.h"
#include "app_ui/src/sreens/stock_ui/ui_stock_detail.h"
#include "stock_service_fixture.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace stock_testing;

namespace {

class StockPageTest : public StockServiceTest {
 protected:
  StockPageTest() {
    window.resize(900, 700);
    window.show();
    navigation.goBack = [this] { visited << "back"; };
    navigation.go = [this](const QString& to) { visited << "go " + to; };
    navigation.push = [this](const QString& to) { visited << "push " + to; };
  }

  template <typename Page>
  Page* open(Page* page) {
    page->setParent(&window);
    page->resize(window.size());
    page->show();
    return page;
  }

  std::optional<QString> toast() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = window.findChild<QLabel*>("ToastText");
    if (!text) return std::nullopt;
    return text->text();
  }

  QWidget window;
  StockNavigation navigation;
  QStringList visited;
};

TEST_F(StockPageTest, ListShowsTheStockAndOpensALine) {
  auto* page = open(new ManageStockPage(container(), navigation));
  signIn();
  EXPECT_FALSE(page->screen()->list()->isVisibleTo(page));
  http->respondLast(200, bytes(Json::array({stockJson(1, "Amoxil", 50.0), stockJson(2, "Zinc", 120.0)})));
  EXPECT_TRUE(page->screen()->list()->isVisibleTo(page));
  EXPECT_EQ(page->screen()->model()->rowCount(), 2);

  QListView* list = page->screen()->list();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
  QTest::mouseClick(page->findChild<QPushButton*>("AddStockButton"), Qt::LeftButton);
  EXPECT_EQ(visited, (QStringList{"go /stocks/2", "push /stocks/add"}));
}

TEST_F(StockPageTest, AFailedFirstFetchOffersARetry) {
  auto* page = open(new ManageStockPage(container(), navigation));
  signIn();
  http->respondLast(500, "{}");
  auto* retry = page->findChild<QPushButton*>("RetryStock");
  ASSERT_TRUE(retry && retry->isVisibleTo(page));
  QTest::mouseClick(retry, Qt::LeftButton);
  http->respondLast(200, "[]");
  EXPECT_TRUE(page->screen()->list()->isVisibleTo(page));
}

TEST_F(StockPageTest, DetailOfAnUnknownLineIsEmpty) {
  signInWithStock(Json::array({stockJson(1, "Amoxil", 50.0)}));
  auto* page = open(new StockDetailPage(container(), 0, navigation));
  EXPECT_EQ(page->screen(), nullptr);
}

TEST_F(StockPageTest, DeletingReturnsToTheListOnceDone) {
  signInWithStock(Json::array({stockJson(1, "Amoxil", 50.0)}));
  auto* page = open(new StockDetailPage(container(), 1, navigation));
  ASSERT_NE(page->screen(), nullptr);
  QTest::mouseClick(page->screen()->deleteButton(), Qt::LeftButton);
  EXPECT_EQ(openLoadingCount(page), 1);
  EXPECT_EQ(http->lastRequest().method, "DELETE");
  http->respondLast(200, "{}");
  platform::testing::drainEvents();
  EXPECT_EQ(openLoadingCount(page), 0);
  EXPECT_EQ(toast(), QString("Deleted"));
  EXPECT_EQ(visited, QStringList{"go /stocks"});  // before the refresh has answered
  EXPECT_EQ(http->lastRequest().url.toString().toUtf8(), backend("/stock"));
}

TEST_F(StockPageTest, FailedChangesSayWhat) {
  signInWithStock(Json::array({stockJson(1, "Amoxil", 50.0)}));
  auto* page = open(new StockDetailPage(container(), 1, navigation));
  StockData discount;
  discount.id = 1;
  discount.promotionAmt = 5.0;
  struct Case {
    std::function<void()> act;
    const char* toast;
  };
  const Case cases[] = {
      {[&] { page->screen()->deleteButton()->click(); }, "Unable to delete"},
      {[&] { page->screen()->inputs().onEdit(discount); }, "Unable to update"},
      {[&] { page->screen()->inputs().onAddDiscount(discount); }, "Unable to update discount"},
      {[&] { page->screen()->inputs().onRemoveDiscount(discount); }, "Unable to update discount"},
  };
  for (const Case& c : cases) {
    c.act();
    http->respondLast(400, R"({"message":"no"})");
    platform::testing::drainEvents();
    EXPECT_EQ(toast(), QString(c.toast));
    EXPECT_EQ(openLoadingCount(page), 0);
  }
  EXPECT_TRUE(visited.isEmpty());
}

TEST_F(StockPageTest, AddingSendsOnePostThenLeaves) {
  signInWithStock(Json::array());
  auto* page = open(new AddStockPage(container(), navigation));
  EXPECT_EQ(http->lastRequest().url.toString().toUtf8(), backend("/products/all"));
  http->respondLast(200, R"([{"id": 7, "name": "Amoxil"}, {"id": 8, "name": "Zinc"}])");
  ASSERT_NE(page->screen(), nullptr);

  StockData a;
  a.id = 8;
  a.quantity = 2;
  a.expiryDate = QDateTime(QDate(2026, 1, 31), QTime(0, 0)).toMSecsSinceEpoch();
  StockData b = a;
  b.id = 7;
  const qsizetype before = http->requests().size();
  page->screen()->inputs().onAdd({a, b});  // what the review's "Confirm" hands over
  ASSERT_EQ(http->requests().size(), before + 1);
  EXPECT_EQ(http->lastRequest().method, "POST");
  const Json body = Json::parse(http->lastRequest().body.toStdString());
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(body[0]["product"]["id"], 8);
  EXPECT_EQ(body[1]["product"]["id"], 7);

  http->respondLast(400, R"({"message":"no"})");
  platform::testing::drainEvents();
  EXPECT_EQ(toast(), QString("Unable to add stock"));
  EXPECT_TRUE(visited.isEmpty());

  page->screen()->inputs().onAdd({a});
  http->respondLast(200, "{}");
  platform::testing::drainEvents();
  EXPECT_EQ(toast(), QString("Stock added"));
  EXPECT_EQ(visited, QStringList{"back"});
  EXPECT_EQ(openLoadingCount(page), 0);
}

TEST_F(StockPageTest, CatalogueIsAskedForOncePerService) {
  signInWithStock(Json::array());
  open(new AddStockPage(container(), navigation));
  http->respondLast(200, "[]");
  const qsizetype before = http->requests().size();
  open(new AddStockPage(container(), navigation));
  EXPECT_EQ(http->requests().size(), before);
}

}  // namespace

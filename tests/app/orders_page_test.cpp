/*
 * Drives the orders page against scripted HTTP answers: sign in, open the page, answer its list
 * fetch, then compare the list model, the status filter and the toasts with what the answer held.
 * The fixture keeps the page and the ids its callback reported. Nothing replies on its own, so a
 * test has to answer a request before it looks at the result. The parameterised suite at the end
 * repeats the opening for different signed-in businesses and checks the path fetched and the party
 * shown.
 */
#include "app/modules/orders/service/orders_service.h"
#include "app/modules/orders/view/orders_page.h"
#include "app_ui/src/sreens/orders_ui/orders_list_model.h"
#include "app_ui/src/sreens/orders_ui/status_chips.h"
#include "app_ui/src/sreens/orders_ui/ui_orders_root.h"
#include "session_fixture.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace session_testing;

namespace {

// Two orders as the backend answers them, oldest first.
const QByteArray kTwoOrders = R"([
  {"id": 1, "order_status": "PENDING", "order_date": "2025-05-01T10:00:00",
   "ordered_by": {"id": 3, "name": "Uzima Pharmacy", "type": "PHARMACY"},
   "ordered_to": {"id": 9, "name": "Dawa Distributors", "type": "DISTRIBUTOR"}},
  {"id": 2, "order_status": "DELIVERED", "order_date": "2025-05-02T10:00:00",
   "ordered_by": {"id": 4, "name": "Afya Chemists", "type": "PHARMACY"},
   "ordered_to": {"id": 9, "name": "Dawa Distributors", "type": "DISTRIBUTOR"}}
])";

// Carries ids and statuses only. Against the two orders above, order 1 has become DELIVERED, order
// 2 PENDING, and order 3 is new, so a pending filter must give two of the three rows, #3 first.
const QByteArray kThreeOrders = R"([
  {"id": 1, "order_status": "DELIVERED"}, {"id": 2, "order_status": "PENDING"}, {"id": 3, "order_status": "PENDING"}
])";

class OrdersPageTest : public SessionTest {
 protected:
  // Signs in (`adjust` edits the sign-in answer) and opens the page; its first fetch is unanswered.
  void open(const std::function<void(Json&)>& adjust = {}) {
    signIn(adjust);
    page = std::make_unique<OrdersPage>(container(), [this](qint64 oid) { opened.push_back(oid); });
    page->resize(900, 700);
    page->show();
    // The tests check isVisible() and send mouse clicks, which need a window that is really on the
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  }

  UIOrdersRoot* screen() const { return page->screen(); }
  int rows() const { return screen()->model()->rowCount(); }
  QString row(int index, int role) const { return screen()->model()->index(index).data(role).toString(); }
  void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
    platform::testing::drainEvents();
  }
  std::optional<QString> toast() const {
    // Widgets released with deleteLater() stay in the tree until this event is delivered. Flushing
    // it first keeps findChild from returning a toast that is already closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = page->window()->findChild<QLabel*>("ToastText");
    return text ? std::optional<QString>(text->text()) : std::nullopt;
  }

  std::unique_ptr<OrdersPage> page;
  std::vector<qint64> opened;
};

TEST_F(OrdersPageTest, LoadsThenShowsTheOrdersNewestFirst) {
  open();
  EXPECT_FALSE(screen()->isVisible());
  answer("/orders/myorders", kTwoOrders);
  ASSERT_TRUE(screen()->isVisible());
  ASSERT_EQ(rows(), 2);
  EXPECT_EQ(row(0, OrdersListModel::TitleRole), "#2");
  EXPECT_EQ(row(1, OrdersListModel::TitleRole), "#1");

  QListView* list = screen()->list();
  // An item view takes its clicks on the viewport, and visualRect() is in viewport coordinates.
  // Row 1 is order 1, because the newest order is on top.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
  EXPECT_EQ(opened, std::vector<qint64>{1});
}

TEST_F(OrdersPageTest, AFailedFirstFetchOffersRetry) {
  open();
  answer("/orders/myorders", R"({"message": "down"})", 500);
  auto* failed = page->findChild<QWidget*>("FetchFailed");
  ASSERT_NE(failed, nullptr);
  EXPECT_TRUE(failed->isVisible());
  EXPECT_EQ(page->findChild<QLabel*>("FetchFailedText")->text(), "Unable to load orders");

  // The retry has to send a second request, otherwise the next answer would have nothing to go to.
  click(page->findChild<QPushButton*>("RetryOrders"));
  answer("/orders/myorders", kTwoOrders);
  EXPECT_TRUE(screen()->isVisible());
  EXPECT_EQ(rows(), 2);
}

TEST_F(OrdersPageTest, TheFilterSurvivesRefreshes) {
  open();
  answer("/orders/myorders", kTwoOrders);
  click(screen()->chips()->chip(OrderStatus::pending));
  EXPECT_EQ(page->statusFilter(), OrderStatus::pending);
  EXPECT_EQ(rows(), 1);

  click(screen()->chips()->refreshButton());
  answer("/orders/myorders", kThreeOrders);
  EXPECT_EQ(page->statusFilter(), OrderStatus::pending);
  // Orders 2 and 3 are the pending ones now, so the filter was applied to the new list and not
  // only kept as a selection.
  ASSERT_EQ(rows(), 2);
  EXPECT_EQ(row(0, OrdersListModel::TitleRole), "#3");

  // A refresh that fails keeps the list and says so.
  click(screen()->chips()->refreshButton());
  answer("/orders/myorders", R"({"message": "Try again later"})", 400);
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(toast(), "Unable to load orders\nTry again later");

  click(screen()->chips()->chip(OrderStatus::all));
  EXPECT_EQ(rows(), 3);
}

// The side of the signed-in business: the path fetched and whose name a row shows.
struct OrdersPageSide {
  const char* name;
  std::function<void(Json&)> adjust;  // of the sign-in answer
  QString path;
  QString party;  // of the newest order
};

class OrdersPageSideTest : public OrdersPageTest, public ::testing::WithParamInterface<OrdersPageSide> {};

TEST_P(OrdersPageSideTest, TheOtherPartyFollowsTheBusinessType) {
  open(GetParam().adjust);
  answer(GetParam().path, kTwoOrders);
  ASSERT_EQ(rows(), 2);
  // Row 0 is order 2, placed by Afya Chemists with Dawa Distributors. The distributor sees the
  // buyer, the other two cases see the seller.
  EXPECT_EQ(row(0, OrdersListModel::PartyRole), GetParam().party);
}

// Without a business the page fetches from the distributor's path but shows the party a pharmacy
// sees, so the path and the party need separate checks.
INSTANTIATE_TEST_SUITE_P(
    Sides, OrdersPageSideTest,
    ::testing::Values(
        OrdersPageSide{"pharmacy", {}, "/orders/myorders", "Dawa Distributors"},
        OrdersPageSide{"distributor", [](Json& j) { j["branch"]["business"]["type"] = "DISTRIBUTOR"; }, "/orders",
                   "Afya Chemists"},
        OrdersPageSide{"noBusiness", [](Json& j) { j["branch"].erase("business"); }, "/orders", "Dawa Distributors"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

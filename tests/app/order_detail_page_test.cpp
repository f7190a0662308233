/*
 * Exercises the page of a single order: which button sends which request, and what the page shows
 * while it waits, after a refusal and after being closed early. The page looks up its order by id
 * in the list fetched for the session's business, so the tests first sign in with a business type
 * and answer that list. shownState() is 0 while loading, 1 after a failed fetch and 2 once the
 * list has arrived. A table of steps covers the requests; the single tests after it cover answers,
 * failures and closing.
 */
#include "app/modules/orders/service/orders_service.h"
#include "app/modules/orders/view/order_detail_page.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/sreens/orders_ui/ui_order_detail.h"
#include "session_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using platform::testing::drainEvents;
using namespace session_testing;

namespace {

// Builds order 42 with two lines, 7 (5 x 10.0 = 50.0) and 9 (8 x 2.5 = 20.0). A null
// deliveryStatus leaves the field out altogether.
Json orderJson(const char* status, const char* deliveryStatus) {
  Json order = Json::parse(R"({
    "id": 42, "order_status": "PENDING",
    "ordered_by": {"id": 3, "name": "Uzima Pharmacy", "type": "PHARMACY"},
    "ordered_to": {"id": 4, "name": "Dawa Distributors", "type": "DISTRIBUTOR"},
    "orderDetails": [
      {"id": 7, "quantity": 5, "item_price": 10.0, "total_price": 50.0, "status": "PEDNING-DENIED",
       "stocks": [{"id": 70, "product": {"id": 700, "name": "Amoxil"}}]},
      {"id": 9, "quantity": 8, "item_price": 2.5, "total_price": 20.0,
       "stocks": [{"id": 90, "product": {"id": 900, "name": "Panadol"}}]}
    ]})");
  order["order_status"] = status;
  if (deliveryStatus) order["delivery_status"] = deliveryStatus;
  return order;
}

// One step from the screen, as the user takes it, and the request it must send.
struct Step {
  // Becomes the end of the test's name, so it must be unique and hold just letters, digits or
  // underscores.
  const char* name;
  const char* businessType;
  const char* status;
  const char* deliveryStatus;
  const char* button;
  std::function<void(ADialog*)> answer;  // for the steps that ask first
  const char* method;
  const char* path;
  // Compared byte for byte, so key order and number format count; empty where the step sends no
  // body.
  const char* body;
};

void yes(ADialog* dialog) { QTest::mouseClick(dialog->findChild<QPushButton*>("ChoiceYes"), Qt::LeftButton); }

void denyFirstLine(ADialog* dialog) {
  QTest::mouseClick(dialog->findChildren<QWidget*>("DecisionLine").at(0)->findChild<QPushButton*>("DecisionDeny"),
                    Qt::LeftButton);
  QTest::mouseClick(dialog->findChild<QPushButton*>("DecisionConfirm"), Qt::LeftButton);
}

void confirmUntouched(ADialog* dialog) {
  QTest::mouseClick(dialog->findChild<QPushButton*>("DecisionConfirm"), Qt::LeftButton);
}

class OrderDetailPageTest : public SessionTest {
 protected:
  // Signs in as `businessType`, opens order 42 and answers the list with `order`.
  void open(const char* businessType, const Json& order) {
    // The type is changed in the sign-in answer, before the page is built, because it decides
    // which list is fetched.
    signIn([&](Json& answer) { answer["branch"]["business"]["type"] = businessType; });
    page = new OrderDetailPage(container(), 42, [] {}, &host);
    host.resize(900, 700);
    page->resize(host.size());
    host.show();
    const bool pharmacy = QString::fromLatin1(businessType) == "PHARMACY";
    answer("GET", pharmacy ? "/orders/myorders" : "/orders", bytes(Json::array({order})));
    ASSERT_EQ(page->shownState(), 2);
  }

  // Answers the pending request with this method and path; fails the test when there is none.
  void answer(const QByteArray& method, const QString& path, const QByteArray& body, int status = 200) {
    const int i = pendingIndex(path, method);
    ASSERT_GE(i, 0) << "no pending " << method.toStdString() << " " << path.toStdString();
    http->respond(i, status, body);
    drainEvents();
  }

  void press(const char* button) {
    auto* target = page->screen()->findChild<QPushButton*>(button);
    ASSERT_NE(target, nullptr) << button;
    QTest::mouseClick(target, Qt::LeftButton);
    drainEvents();
  }

  ADialog* openDialog() {
    drainEvents();
    const auto dialogs = host.findChildren<ADialog*>();
    return dialogs.isEmpty() ? nullptr : dialogs.back();
  }

  // nullopt means no toast at all, which the tests of a closed page rely on. Pending deletions run
  // first so an old toast is not found.
  std::optional<QString> toast() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = host.findChild<QLabel*>("ToastText");
    if (!text) return std::nullopt;
    return text->text();
  }

  QWidget host;
  // Owned by host. The QPointer turns null when a test deletes the page, and host then no longer
  // deletes it.
  QPointer<OrderDetailPage> page;
};

class OrderDetailStepTest : public OrderDetailPageTest, public ::testing::WithParamInterface<Step> {};

}  // namespace

TEST_P(OrderDetailStepTest, SendsTheStepOfTheButton) {
  const Step& step = GetParam();
  open(step.businessType, orderJson(step.status, step.deliveryStatus));
  // Counted after the list was answered, so what follows must be the step's request and nothing
  // else.
  const std::size_t before = http->requests().size();
  press(step.button);
  if (step.answer) {
    ADialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    step.answer(dialog);
    drainEvents();
  }
  ASSERT_EQ(http->requests().size(), before + 1);
  const auto& sent = http->requests().back();
  EXPECT_EQ(sent.method, step.method);
  EXPECT_EQ(sent.url.toString().toUtf8(), backend(step.path));
  EXPECT_EQ(sent.body, QByteArray(step.body));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, OrderDetailStepTest,
    ::testing::Values(
        Step{"accept", "DISTRIBUTOR", "PENDING", nullptr, "AcceptOrder", {}, "PUT", "/orders/42",
             R"({"order_status":"ACCEPTED"})"},
        Step{"decline", "DISTRIBUTOR", "PENDING", nullptr, "DeclineOrder", {}, "PUT", "/orders/42",
             R"({"order_status":"DECLINED"})"},
        Step{"partly", "DISTRIBUTOR", "PENDING", nullptr, "AcceptPartly", denyFirstLine, "PUT", "/orders/42",
             R"({"order_status":"PARTIALLY-ACCEPTED","partially_accepted":)"
             R"([{"id":7,"status":"DENIED","price":10.0,"amount":5,"name":"Amoxil"}]})"},
        Step{"prepare", "DISTRIBUTOR", "ACCEPTED", nullptr, "StartPreparing", {}, "PUT", "/orders/42",
             R"({"order_status":"PREPARING"})"},
        Step{"ship", "DISTRIBUTOR", "PREPARING", nullptr, "StartShipping", {}, "PUT", "/orders/42",
             R"({"order_status":"SHIPPED"})"},
        Step{"returned", "DISTRIBUTOR", "DELIVERED", "BACKORDER", "ReturnedItems", yes, "GET",
             "/orders/42/backorder/?action=accept", ""},
        Step{"deliverRefusing", "PHARMACY", "SHIPPED", nullptr, "AcceptDelivery", denyFirstLine, "PUT", "/orders/42",
             R"({"order_status":"DELIVERED","backorder":[{"id":7}]})"},
        Step{"deliverAll", "PHARMACY", "SHIPPED", nullptr, "AcceptDelivery", confirmUntouched, "PUT", "/orders/42",
             R"({"order_status":"DELIVERED"})"},
        Step{"modified", "PHARMACY", "PARTIALLY-ACCEPTED", nullptr, "AcceptPartialOrder", yes, "POST",
             "/orders/partial/42?action=accept", ""}),
    [](const ::testing::TestParamInfo<Step>& info) { return std::string(info.param.name); });

TEST_F(OrderDetailPageTest, ARefusedChangeShowsTheOrderAgainAndSaysWhy) {
  open("DISTRIBUTOR", orderJson("PENDING", nullptr));
  press("AcceptOrder");
  EXPECT_EQ(page->shownState(), 0);  // loading while the change is on its way
  answer("PUT", "/orders/42", R"({"message": "Only 3 of Amoxil left"})", 400);
  EXPECT_EQ(page->shownState(), 2);
  ASSERT_TRUE(toast());
  EXPECT_TRUE(toast()->startsWith("Unable to update order")) << toast()->toStdString();
  EXPECT_TRUE(toast()->contains("Only 3 of Amoxil left")) << toast()->toStdString();
  EXPECT_NE(page->screen()->findChild<QPushButton*>("AcceptOrder"), nullptr);
}

TEST_F(OrderDetailPageTest, AnsweringAModifiedOrderWaitsUnderTheOverlayThenSaysHowItWent) {
  open("PHARMACY", orderJson("PARTIALLY-ACCEPTED", nullptr));
  press("AcceptPartialOrder");
  yes(openDialog());
  drainEvents();
  // This step waits under an overlay, where a status change puts the page itself in the loading
  // state.
  EXPECT_EQ(openLoadingCount(&host), 1);
  answer("POST", "/orders/partial/42?action=accept", "{}");
  EXPECT_EQ(openLoadingCount(&host), 0);
  EXPECT_EQ(toast(), "accept");
  EXPECT_GE(pendingIndex("/orders/myorders", "GET"), 0);  // refetched behind the order still shown
  EXPECT_EQ(page->shownState(), 2);

  // The refetch above is left unanswered: the order on screen is still the old one, so its button
  // can be pressed again for the failing answer.
  press("AcceptPartialOrder");
  yes(openDialog());
  drainEvents();
  answer("POST", "/orders/partial/42?action=accept", R"({"message": "Order already answered"})", 400);
  EXPECT_EQ(openLoadingCount(&host), 0);
  ASSERT_TRUE(toast());
  EXPECT_TRUE(toast()->startsWith("Failed")) << toast()->toStdString();
  EXPECT_TRUE(toast()->contains("Order already answered"));
}

TEST_F(OrderDetailPageTest, APageClosedMidRequestIsLeftAlone) {
  open("PHARMACY", orderJson("PARTIALLY-ACCEPTED", nullptr));
  press("AcceptPartialOrder");
  yes(openDialog());
  drainEvents();
  ASSERT_EQ(openLoadingCount(&host), 1);
  // The request is still under way here. Deleting the page must take the overlay with it, and the
  // late answer must neither touch the page nor raise a toast.
  delete page;
  EXPECT_EQ(openLoadingCount(&host), 0);
  answer("POST", "/orders/partial/42?action=accept", R"({"message": "No"})", 400);
  EXPECT_FALSE(toast());
}

// The same for the step that uses the page's loading state instead of an overlay; the late refusal
// must not use the deleted page.
TEST_F(OrderDetailPageTest, AStatusChangeAnsweredAfterThePageClosedTouchesNothing) {
  open("DISTRIBUTOR", orderJson("PENDING", nullptr));
  press("AcceptOrder");
  delete page;
  answer("PUT", "/orders/42", R"({"message": "No"})", 400);
  EXPECT_FALSE(toast());
}

TEST_F(OrderDetailPageTest, AnUnknownOrderIsEmpty) {
  open("DISTRIBUTOR", orderJson("PENDING", nullptr));
  delete page;
  // The list is already in the container, so the new page gets to state 2 without another answer;
  // 99 is not in that list, which gives a page with no order and no AcceptOrder button.
  page = new OrderDetailPage(container(), 99, [] {}, &host);
  EXPECT_EQ(page->shownState(), 2);
  EXPECT_FALSE(page->screen()->order());
  EXPECT_EQ(page->screen()->findChild<QPushButton*>("AcceptOrder"), nullptr);
}

TEST_F(OrderDetailPageTest, AFailedFetchOffersRetry) {
  signIn([](Json& answer) { answer["branch"]["business"]["type"] = "DISTRIBUTOR"; });
  // open() is not used here because it requires the first fetch to succeed.
  page = new OrderDetailPage(container(), 42, [] {}, &host);
  host.show();
  answer("GET", "/orders", "oops", 500);
  ASSERT_EQ(page->shownState(), 1);
  QTest::mouseClick(page->findChild<QPushButton*>("RetryOrders"), Qt::LeftButton);
  drainEvents();
  answer("GET", "/orders", bytes(Json::array({orderJson("PENDING", nullptr)})));
  EXPECT_EQ(page->shownState(), 2);
  // Checked before the id is read, as state 2 can also mean an order that was not found.
  ASSERT_TRUE(page->screen()->order());
  EXPECT_EQ(page->screen()->order()->id, 42);
}

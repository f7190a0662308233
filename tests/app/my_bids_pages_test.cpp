/*
 * Drives the page that lists the bid orders and the page that creates one, from the click to the
 * request and on to the toast. Requests stay pending until a test answers them, so the steps
 * between can be checked: the overlay, the refetch of the orders, the move to another page. Pages
 * are children of one host window, where dialogs and toasts are looked up as well, and navigation
 * is only recorded.
 */
#include "app/modules/bidding/service/pharma_bid_service.h"
#include "app/modules/bidding/view/create_bid.h"
#include "app/modules/bidding/view/my_bids_page.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/sreens/bidding_ui/ui_create_bid.h"
#include "app_ui/src/sreens/bidding_ui/ui_my_bids.h"
#include "platform/launch.h"
#include "session_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace session_testing;

namespace {

// Bid 5 and order 1 are the ids behind the buttons AcceptBid_5 and CloseBidOrder_1.
const QByteArray kBidOrders = R"([{"id": 1, "createdDate": 1735732800000, "status": "ACTIVE", "bid_items": [
  {"id": 100, "product": {"id": 1, "name": "Amoxil 500", "brand": "GSK"}, "quantity": 40, "bids": [
    {"id": 5, "amount": 25.0, "accepted": false, "placed_by": {"id": 20, "name": "Medisource"}}]}]}])";

// The proposal arrives with 37 chosen, which is the desired 40 less the 3 of quantity.
const QByteArray kProposals = R"([{"product_id": 1, "product_name": "Amoxil 500", "product_alternative_names": null,
  "product_brand": "GSK", "quantity": 3, "desired_quantity": 40, "chosen_quantity": 37}])";

class MyBidsPagesTest : public SessionTest {
 protected:
  MyBidsPagesTest() {
    host.resize(800, 700);
    host.show();
    signIn();
  }
  StockNavigation navigation() {
    // The moves are written down instead of made, so a page that asks to go back stays alive for
    // further checks.
    return {[this] { moves.push_back("back"); }, [this](const QString& to) { moves.push_back("go " + to); },
            [this](const QString& to) { moves.push_back("push " + to); }};
  }
  MyBidsPage* openMyBids() {
    auto* page = new MyBidsPage(container(), navigation(), &host);
    page->resize(host.size());
    page->show();
    return page;
  }
  // Opening the page asks for the bid orders as well as the proposals; both are answered here,
  // while the /stock request is left pending for the test that needs it.
  CreateBid* openCreate() {
    auto* page = new CreateBid(container(), navigation(), &host);
    page->resize(host.size());
    page->show();
    answer("/bidding/getMyBidOrders", "[]");
    answer("/bidding/getReOrderProducts?aggregate=true", kProposals);
    return page;
  }
  // The ASSERT leaves just this helper on a null widget: the test is marked failed but its caller
  // goes on.
  void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
    platform::testing::drainEvents();
  }
  void yes() {
    platform::testing::drainEvents();
    // An answered dialog may still be waiting for deletion, so the last one found is taken.
    auto dialogs = host.findChildren<ADialog*>();
    ASSERT_FALSE(dialogs.isEmpty());
    click(dialogs.back()->findChild<QPushButton*>("ChoiceYes"));
  }
  QString toast() {
    // Removes toasts already marked with deleteLater(); otherwise findChild() could return an old
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = host.findChild<QLabel*>("ToastText");
    return text ? text->text() : QString();
  }
  void answerPost(const QString& path, const QByteArray& body, int status) {
    const int i = pendingIndex(path, "POST");
    ASSERT_GE(i, 0) << path.toStdString();
    http->respond(i, status, body);
    platform::testing::drainEvents();
  }

  QWidget host;
  std::vector<QString> moves;
};

TEST_F(MyBidsPagesTest, AcceptingABidOrClosingAnOrderReportsTheOutcome) {
  struct Case {
    const char* button;
    const char* path;
    int status;
    QByteArray answer;
    const char* toast;
  };
  const std::vector<Case> cases{
      {"AcceptBid_5", "/bidding/acceptBid/5", 200, "{}", "Bid accepted"},
      {"AcceptBid_5", "/bidding/acceptBid/5", 409, R"({"message": "Amoxil 500 already has an accepted bid"})",
       "Unable to accept bid\nAmoxil 500 already has an accepted bid"},
      {"CloseBidOrder_1", "/bidding/close/1", 200, "{}", "Bid order closed"},
      {"CloseBidOrder_1", "/bidding/close/1", 409, R"({"message": "Bid order 1 is already closed"})",
       "Unable to close bid order\nBid order 1 is already closed"},
  };
  MyBidsPage* page = openMyBids();
  answer("/bidding/getMyBidOrders", kBidOrders);
  ASSERT_EQ(page->shown(), page->screen());
  // One page goes through all cases. That works because each success is answered with the same
  // list, so bid 5 and order 1 can be used again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    click(page->screen()->findChild<QPushButton*>(c.button));
    yes();
    EXPECT_EQ(openLoadingCount(page), 1);
    answerPost(c.path, c.answer, c.status);
    // Success asks for the list again, and the overlay has gone once that is answered; a refusal
    // leaves the list as it is and asks for nothing.
    const bool refetches = c.status == 200;
    EXPECT_EQ(pendingIndex("/bidding/getMyBidOrders") >= 0, refetches);
    if (refetches) answer("/bidding/getMyBidOrders", kBidOrders);
    EXPECT_EQ(openLoadingCount(page), 0);
    EXPECT_EQ(toast(), c.toast);
  }
}

TEST_F(MyBidsPagesTest, AFailedListSaysWhyAndRetries) {
  MyBidsPage* page = openMyBids();
  answer("/bidding/getMyBidOrders", R"({"message": "Branch 11 is not yours"})", 400);
  ASSERT_EQ(page->shown()->objectName(), "FetchFailed");
  EXPECT_EQ(page->shown()->findChild<QLabel*>("FetchFailedText")->text(), "Unable to load your bids\nBranch 11 is not yours");
  click(page->findChild<QPushButton*>("RetryMyBidOrders"));
  answer("/bidding/getMyBidOrders", kBidOrders);
  EXPECT_EQ(page->shown(), page->screen());
  EXPECT_NE(page->screen()->card(1), nullptr);
}

TEST_F(MyBidsPagesTest, CreatingSendsTheItemsAndClosesThePage) {
  CreateBid* page = openCreate();
  ASSERT_NE(page->screen(), nullptr);
  click(page->screen()->createButton());
  EXPECT_EQ(openLoadingCount(page), 1);
  const int sent = pendingIndex("/bidding/placeBidOrder", "POST");
  ASSERT_GE(sent, 0);
  // chosen_quantity goes out as 40, the desired quantity, and not as the 37 that came with the
  // proposal.
  EXPECT_EQ(http->requests()[sent].body,
            R"([{"product_id":1,"product_name":"Amoxil 500","product_alternative_names":null,"product_brand":"GSK",)"
            R"("quantity":3,"desired_quantity":40,"chosen_quantity":40}])");
  answerPost("/bidding/placeBidOrder", "{}", 200);
  answer("/bidding/getMyBidOrders", kBidOrders);
  EXPECT_EQ(openLoadingCount(page), 0);
  EXPECT_EQ(toast(), "Bid created");
  EXPECT_EQ(moves, std::vector<QString>{"back"});
}

TEST_F(MyBidsPagesTest, ARefusedBidOrderKeepsThePageAndSaysWhy) {
  CreateBid* page = openCreate();
  ASSERT_NE(page->screen(), nullptr);
  click(page->screen()->createButton());
  answerPost("/bidding/placeBidOrder", R"({"message": "Amoxil 500: ask for 1 or more"})", 400);
  EXPECT_EQ(toast(), "Unable to create bid\nAmoxil 500: ask for 1 or more");
  EXPECT_TRUE(moves.empty());
  // Nothing is refetched and no move is made, so the user can correct the item and try again.
  EXPECT_EQ(pendingIndex("/bidding/getMyBidOrders"), -1);
  EXPECT_EQ(page->shown(), page->screen());
  EXPECT_EQ(page->screen()->items().size(), 1);
}

TEST_F(MyBidsPagesTest, StockArrivingEnablesAddMoreItemsWithoutRefillingTheItems) {
  CreateBid* page = openCreate();
  ASSERT_NE(page->screen(), nullptr);
  EXPECT_FALSE(page->screen()->addMoreButton()->isEnabled());
  answer("/stock", "[]");
  EXPECT_TRUE(page->screen()->addMoreButton()->isEnabled());
  // The first line edit is the quantity of the single item; setText() emits textChanged but not
  // textEdited.
  page->screen()->findChild<QLineEdit*>()->setText("12");
  // A later fetch of the proposals does not undo what was typed.
  platform::launch(container().read(biddingPharmaServiceProvider)->getReOrderProducts(), "proposals again");
  answer("/bidding/getReOrderProducts?aggregate=true", "[]");
  ASSERT_EQ(page->screen()->items().size(), 1);
  EXPECT_EQ(page->screen()->items().objects().at(0)["chosen_quantity"], 12);
}

TEST_F(MyBidsPagesTest, AFailedProposalListSaysWhyAndRetries) {
  // Built by hand because openCreate() answers the proposals with success.
  auto* page = new CreateBid(container(), navigation(), &host);
  answer("/bidding/getMyBidOrders", "[]");
  answer("/bidding/getReOrderProducts?aggregate=true", R"({"message": "Only pharmacies reorder"})", 400);
  ASSERT_EQ(page->shown()->objectName(), "FetchFailed");
  EXPECT_EQ(page->shown()->findChild<QLabel*>("FetchFailedText")->text(),
            "Unable to load the products to reorder\nOnly pharmacies reorder");
  click(page->findChild<QPushButton*>("RetryReorderProducts"));
  answer("/bidding/getReOrderProducts?aggregate=true", kProposals);
  EXPECT_EQ(page->shown(), page->screen());
}

}  // namespace

/*
 * Drives the bid orders page and the placed bids page with real mouse clicks while a fake HTTP
 * transport plays the server. A test signs in, opens a page through `shown`, answers the waiting
 * requests by path, then checks the request, overlay, toast or dialog that a click leads to. Page
 * moves are not carried out but written to `moves`. A parameterised suite runs one failed fetch
 * and its retry on both pages.
 */
#include "app/modules/bidding/service/bid_service.h"
#include "app/modules/bidding/view/bidding_page.h"
#include "app/modules/bidding/view/my_placed_bids.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/sreens/bidding_ui/placed_bid_list_model.h"
#include "app_ui/src/sreens/bidding_ui/ui_bidding.h"
#include "app_ui/src/sreens/bidding_ui/ui_my_placed_bids.h"
#include "session_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace session_testing;

namespace {

// One order of Uzima whose Amoxil line (item 40) Medisource bid 250.0 on.
const QByteArray kActiveOrders = R"([{"id": 5, "status": "ACTIVE", "createdDate": 1714564800000,
  "business": {"id": 3, "name": "Uzima Pharmacy"},
  "bid_items": [{"id": 40, "quantity": 40, "product": {"id": 1, "name": "Amoxil 500", "brand": "GSK"},
                 "bids": [{"id": 7, "amount": 250.0, "placed_by": {"id": 21, "name": "Medisource"}}]}]}])";

// Passed to `signIn` to edit its answer. Id 21 is also the `placed_by` id in `kActiveOrders`, so
// the bid there belongs to the signed-in business.
void asDistributor(Json& answer) {
  answer["branch"]["business"] = Json{{"id", 21}, {"name", "Medisource"}, {"type", "DISTRIBUTOR"}};
}

class BiddingPagesTest : public SessionTest {
 protected:
  StockNavigation navigation() {
    // The prefix keeps the kind of move apart: a push and a go to the same path give different
    // entries.
    return {[this] { moves.push_back("back"); }, [this](const QString& to) { moves.push_back("go " + to); },
            [this](const QString& to) { moves.push_back("push " + to); }};
  }
  template <typename Page>
  Page* shown(std::unique_ptr<Page> made) {
    made->resize(800, 700);
    made->show();
    // Clicks and `isVisible` checks need a window that is really on screen. EXPECT is used because
    // ASSERT cannot return from a function that has a result.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(made.get()));
    // Taken before the move below, which leaves `made` null.
    Page* page = made.get();
    pages.push_back(std::move(made));
    return page;
  }
  BiddingPage* openBidding() { return shown(std::make_unique<BiddingPage>(container(), navigation())); }
  MyPlacedBids* openPlaced() { return shown(std::make_unique<MyPlacedBids>(container(), navigation())); }

  void click(QWidget* widget) {
    // ASSERT returns from this helper alone: a null widget fails the test, but the caller's next
    // line still runs.
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
    platform::testing::drainEvents();
  }
  template <class T = QWidget>
  T* find(QWidget* page, const char* name) const {
    // Searches from the top window rather than the page, so a dialog or toast attached to the
    // window is found too.
    return page->window()->findChild<T*>(name);
  }
  std::optional<QString> toast(QWidget* page) const {
    // Widgets given to `deleteLater` are still children until this event runs, so without it a
    // dismissed toast could be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = find<QLabel>(page, "ToastText");
    return text ? std::optional<QString>(text->text()) : std::nullopt;
  }
  // Opens the order, then the bid dialog of item 40, and sends `amount`.
  void bid(BiddingPage* page, const QString& amount) {
    page->screen()->setOrderExpanded(0, true);
    // An open dialog is reused, so `bid` can be called again after a refusal.
    if (!find(page, "PlaceBidDialog")) click(find(page, "PlaceBid_40"));
    auto* field = find<UITextFormField>(page, "PlaceBidAmount");
    ASSERT_NE(field, nullptr);
    field->setText(amount);
    click(find(page, "PlaceBidConfirm"));
  }

  std::vector<QString> moves;
  // Declared after `moves` and so destroyed before it: the callbacks held by the pages write into
  // `moves`.
  std::vector<std::unique_ptr<QWidget>> pages;
};

TEST_F(BiddingPagesTest, APlacedBidIsSentUnderTheOverlayAndSaysSo) {
  signIn(asDistributor);
  BiddingPage* page = openBidding();
  answer("/bidding/active", kActiveOrders);
  ASSERT_EQ(page->shown(), page->screen());

  click(page->screen()->myBidsButton());
  EXPECT_EQ(moves, std::vector<QString>{"push /bidding/placed"});

  bid(page, "245.5");
  EXPECT_EQ(http->lastRequest().url.toString().toUtf8(), backend("/bidding/placeBid"));
  // The typed text goes out as a JSON number, not as a string.
  EXPECT_EQ(http->lastRequest().body, R"({"bid_item_id":40,"amount":245.5})");
  EXPECT_EQ(openLoadingCount(page), 1);

  answer("/bidding/placeBid", R"({"id": 7, "amount": 245.5})");
  // The orders were answered once already, so this answers a second fetch that follows the placed
  // bid.
  answer("/bidding/active", kActiveOrders);
  answer("/bidding/getMyBids", "[]");
  EXPECT_EQ(openLoadingCount(page), 0);
  EXPECT_EQ(toast(page), "Bid placed");
  EXPECT_EQ(find(page, "PlaceBidDialog"), nullptr);
}

// A refusal says why and leaves the amount in the dialog to correct or send again.
TEST_F(BiddingPagesTest, ARefusedBidKeepsTheDialogAndItsAmount) {
  signIn(asDistributor);
  BiddingPage* page = openBidding();
  answer("/bidding/active", kActiveOrders);

  bid(page, "999999");
  answer("/bidding/placeBid", R"({"message": "A bid on Amoxil 500 can be at most 100000.00"})", 400);
  EXPECT_EQ(openLoadingCount(page), 0);
  EXPECT_EQ(toast(page), "Unable to place bid\nA bid on Amoxil 500 can be at most 100000.00");
  ASSERT_NE(find(page, "PlaceBidDialog"), nullptr);
  EXPECT_EQ(find<UITextFormField>(page, "PlaceBidAmount")->text(), "999999");

  click(find(page, "PlaceBidConfirm"));
  // The second click sends the same amount without retyping. "999999" is sent as 999999.0 because
  // the amount is a floating-point number.
  EXPECT_EQ(http->lastRequest().body, R"({"bid_item_id":40,"amount":999999.0})");
}

// Each page's list: a failed first fetch says why and offers "Retry", which fetches that list again.
struct FailedList {
  const char* name;
  bool placed;  // the placed bids page, else the active bid orders
  // `retry` is the button's object name, not its caption; `text` is the first line of the failure,
  // above the server's message.
  QString path, retry, text;
};

class BiddingFailedListTest : public BiddingPagesTest, public ::testing::WithParamInterface<FailedList> {};

TEST_P(BiddingFailedListTest, AFailedListOffersRetry) {
  const FailedList& c = GetParam();
  signIn(asDistributor);
  // The two page pointers have no common type of their own, so one branch is cast to give the
  // conditional its type.
  QWidget* page = c.placed ? static_cast<QWidget*>(openPlaced()) : openBidding();
  // The placed bids page also has the active orders to wait for; they succeed here so that the
  // failure comes from the bids alone.
  if (c.placed) answer("/bidding/active", "[]");
  answer(c.path, R"({"message": "Down for maintenance"})", 503);
  auto* failed = page->findChild<QWidget*>("FetchFailed");
  ASSERT_NE(failed, nullptr);
  EXPECT_TRUE(failed->isVisible());
  EXPECT_EQ(page->findChild<QLabel*>("FetchFailedText")->text(), c.text + "\nDown for maintenance");

  click(page->findChild<QPushButton*>(c.retry.toUtf8().constData()));
  answer(c.path, "[]");
  // The same widget is checked again, so a retry must hide the failure box and not delete it.
  EXPECT_FALSE(failed->isVisible());
  EXPECT_TRUE(page->findChild<QWidget*>(c.placed ? "PlacedBidsEmpty" : "ActiveBidsEmpty")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, BiddingFailedListTest,
    ::testing::Values(FailedList{"active", false, "/bidding/active", "RetryActiveBids", "Unable to load bid orders"},
                      FailedList{"placed", true, "/bidding/getMyBids", "RetryPlacedBids", "Unable to load your bids"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BiddingPagesTest, PlacedBidsListTheDistributorsBidsAndGoBack) {
  signIn(asDistributor);
  MyPlacedBids* page = openPlaced();
  // Until the lists are answered the page shows something other than its screen.
  EXPECT_NE(page->shown(), page->screen());
  answer("/bidding/active", "[]");
  answer("/bidding/getMyBids", R"([{"id": 7, "amount": 250.0, "accepted": true}])");
  ASSERT_EQ(page->shown(), page->screen());
  EXPECT_EQ(page->screen()->model()->index(0, 0).data(PlacedBidListModel::AmountRole).toString(), "Ksh 250.00");

  click(page->screen()->backButton());
  EXPECT_EQ(moves, std::vector<QString>{"back"});
}

}  // namespace

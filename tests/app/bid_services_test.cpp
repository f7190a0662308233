/*
 * Tests the distributor's and the pharmacy's bidding services against a fake backend: the order of
 * their fetches, the refresh that follows an action, refusals, and answers that come late. Signing
 * in starts a service's first fetch, and the second is sent once the first has been answered, so a
 * test has to answer them in that order. The lists are then read from the service's state by id. A
 * fixture watches the service as a screen would, and switching the branch replaces it with a new
 * one that fetches again.
 */
#include "app/modules/app/view/failure_toast.h"
#include "app/modules/bidding/service/bid_service.h"
#include "app/modules/bidding/service/pharma_bid_service.h"
#include "app/modules/orders/service/orders_service.h"
#include "session_fixture.h"

using platform::testing::awaitTask;
using platform::testing::drainEvents;
using namespace session_testing;

namespace {

// Records of any of the bidding lists, by id (-1 for none); empty while the list is not data.
template <class Record>
std::vector<qint64> idsOf(const AsyncValue<QList<Record>>& list) {
  // An empty list gives the same result as one still loading, so a test that expects no records
  // checks hasData() as well.
  std::vector<qint64> ids;
  if (const auto* records = list.dataOrNull())
    for (const Record& record : *records) ids.push_back(record.id.value_or(-1));
  return ids;
}

QByteArray listOfIds(std::initializer_list<int> ids) {
  // Starting from an array keeps an empty list as [] instead of null.
  Json list = Json::array();
  for (const int id : ids) list.push_back(Json{{"id", id}});
  return bytes(list);
}

// Proposals are told apart by product id, since the answers here give them no id.
std::vector<qint64> proposalIds(const PharmaBidState& state) {
  std::vector<qint64> ids;
  if (const auto* proposals = state.forReorder.dataOrNull())
    for (const PharmaBidItemData& proposal : *proposals) ids.push_back(proposal.productId.value_or(-1));
  return ids;
}

// A session of the distributor's main branch.
void asDistributor(Json& answer) {
  answer["branch"]["business"] = Json{{"id", 21}, {"name", "Medisource"}, {"type", "DISTRIBUTOR"}};
}

class BiddingTest : public SessionTest {
 protected:
  const platform::HttpRequest& request(int index) const { return http->requests().at(index); }
  int pendingCount(const QString& path) const {
    int count = 0;
    // Answered requests are skipped, so an earlier fetch of the same path does not count.
    for (int i = 0; i < int(http->requests().size()); ++i)
      if (http->isPending(i) && request(i).url.toString().toUtf8() == backend(path)) ++count;
    return count;
  }
  // Expects the newest request to be `method` `path` with the session's token and branch.
  void expectSent(const QByteArray& method, const QString& path, const QByteArray& body = {}) {
    // Looks at the newest request alone, so call it before anything else is sent.
    const auto& sent = http->lastRequest();
    EXPECT_EQ(sent.method, method);
    EXPECT_EQ(sent.url.toString().toUtf8(), backend(path));
    EXPECT_EQ(sent.header("Authorization"), "Bearer tok-1");
    EXPECT_EQ(sent.header("X-Branch-Id"), "11");
    EXPECT_EQ(sent.body, body);
  }
  // Switches the session to another branch: every bidding service is discarded and made anew.
  void switchBranch() {
    // Copies the current branch and changes the id alone, so the business and its type stay as
    // they were.
    Branch westlands = auth()->state().dataOrNull()->branch;
    westlands.id = 12;
    auth()->changeBranch(westlands);
    // Without this the replacement and its first fetch could still be waiting in the event loop.
    drainEvents();
  }

  QObject page;  // a bidding screen watching the service
};

// The distributor's side.

class BidServiceTest : public BiddingTest {
 protected:
  // Watching before sign-in means that the service exists without a session and has to start
  // fetching when one appears.
  BidServiceTest() { container().watch(biddingServiceProvider, &page, [] {}); }
  std::shared_ptr<BidServiceNotifier> bids() { return container().read(biddingServiceProvider); }

  // Signs in as a distributor and answers both first fetches.
  void signInWithLists() {
    signIn(asDistributor);
    answer("/bidding/active", listOfIds({12, 11}));
    answer("/bidding/getMyBids", listOfIds({7}));
  }
};

TEST_F(BidServiceTest, FetchesTheActiveOrdersAndOnlyThenItsOwnBids) {
  EXPECT_TRUE(bids()->state().allActiveBids.isLoading());
  EXPECT_TRUE(http->requests().isEmpty());  // no session: nothing asked

  signIn(asDistributor);
  expectSent("GET", "/bidding/active");
  EXPECT_EQ(pendingCount("/bidding/getMyBids"), 0);

  // An empty answer is data, not loading, and it still lets the second fetch go out.
  answer("/bidding/active", "[]");
  EXPECT_TRUE(bids()->state().allActiveBids.hasData());
  EXPECT_TRUE(idsOf(bids()->state().allActiveBids).empty());
  EXPECT_TRUE(bids()->state().myPlacedBids.isLoading());
  expectSent("GET", "/bidding/getMyBids");

  answer("/bidding/getMyBids", listOfIds({9, 7}));
  EXPECT_EQ(idsOf(bids()->state().myPlacedBids), (std::vector<qint64>{9, 7}));  // the backend's order
}

// A failed fetch is the error value rather than loading for ever, and the fetch after it still runs.
TEST_F(BidServiceTest, AFailedFirstFetchIsItsErrorAndTheSecondStillRuns) {
  signIn(asDistributor);
  // A server error, and a 200 whose entry is a number instead of a record: both must end in the
  // error state.
  for (const QByteArray& failing : {QByteArray(R"({"message":"down"})"), QByteArray("[5]")}) {
    // The first round has used up the first fetch, so the second round needs a new service.
    if (failing.startsWith('[')) switchBranch();  // a fresh service
    answer("/bidding/active", failing, failing.startsWith('[') ? 200 : 500);
    EXPECT_TRUE(bids()->state().allActiveBids.hasError()) << failing.constData();
    answer("/bidding/getMyBids", listOfIds({7}));
    EXPECT_EQ(idsOf(bids()->state().myPlacedBids), (std::vector<qint64>{7}));
  }
}

TEST_F(BidServiceTest, APlacedBidIsSentThenBothListsAreFetchedAgain) {
  signInWithLists();
  auto placing = bids()->placeBid(40, 250.0);
  expectSent("POST", "/bidding/placeBid", R"({"bid_item_id":40,"amount":250.0})");
  EXPECT_EQ(http->lastRequest().header("Content-Type"), "application/json");
  http->respondLast(200, R"({"id":7,"amount":250.0})");
  // Lets the task carry on from the answered bid to its first refresh.
  drainEvents();
  answer("/bidding/active", listOfIds({12}));
  EXPECT_FALSE(placing.isReady());  // done once both lists are back
  answer("/bidding/getMyBids", listOfIds({8, 7}));
  awaitTask(std::move(placing));
  EXPECT_EQ(idsOf(bids()->state().allActiveBids), (std::vector<qint64>{12}));
  EXPECT_EQ(idsOf(bids()->state().myPlacedBids), (std::vector<qint64>{8, 7}));
}

TEST_F(BidServiceTest, AFailedRefreshAfterABidKeepsTheListsAndDoesNotFailTheBid) {
  signInWithLists();
  auto placing = bids()->placeBid(40, 99.5);
  http->respondLast(200, "{}");
  drainEvents();
  answer("/bidding/active", "", 500);
  answer("/bidding/getMyBids", "", 500);
  // The bid is already placed when the refresh fails, so an exception here would report a placed
  // bid as failed.
  EXPECT_NO_THROW(awaitTask(std::move(placing)));
  EXPECT_EQ(idsOf(bids()->state().allActiveBids), (std::vector<qint64>{12, 11}));
  EXPECT_EQ(idsOf(bids()->state().myPlacedBids), (std::vector<qint64>{7}));
}

struct Refusal {
  int status;
  const char* reason;
};

class BidRefusalTest : public BidServiceTest, public ::testing::WithParamInterface<Refusal> {};

// The backend's reason reaches the caller, whatever the refusal's status; nothing is fetched then.
TEST_P(BidRefusalTest, ARefusedBidSaysWhyAndFetchesNothing) {
  signInWithLists();
  const auto sent = http->requests().size();
  auto placing = bids()->placeBid(40, 250.0);
  http->respondLast(GetParam().status, bytes(Json{{"message", GetParam().reason}}));
  // refusalReason() works on an exception_ptr, so the failure is kept instead of being matched by
  // type; the ASSERT below catches a bid that went through.
  std::exception_ptr failure;
  try {
    awaitTask(std::move(placing));
  } catch (...) {
    failure = std::current_exception();
  }
  ASSERT_TRUE(failure);
  EXPECT_EQ(refusalReason(failure), QString(GetParam().reason));
  // The one extra request is the bid itself.
  EXPECT_EQ(http->requests().size(), sent + 1);
  EXPECT_EQ(idsOf(bids()->state().myPlacedBids), (std::vector<qint64>{7}));
}

INSTANTIATE_TEST_SUITE_P(Statuses, BidRefusalTest,
                         ::testing::Values(Refusal{400, "The amount of Amoxil 500 must be above 0"},
                                           Refusal{409, "Amoxil 500 in bid order #12 already has an accepted bid"}));

TEST_F(BidServiceTest, ADiscardedServiceIgnoresTheAnswersToItsRequests) {
  signIn(asDistributor);
  // Remembered now, because after the switch the new service has a pending request for the same
  // path.
  const int fetch = pendingIndex("/bidding/active");
  auto before = bids();
  switchBranch();
  auto after = bids();
  // The old service is still held here, so the two addresses cannot coincide by reuse.
  ASSERT_NE(after, before);
  // Gives up the test's own hold on the old service, so the answer below arrives after it is gone.
  before.reset();
  drainEvents();
  http->respond(fetch, 200, listOfIds({1}));  // nothing of the discarded service is touched
  drainEvents();
  EXPECT_TRUE(after->state().allActiveBids.isLoading());
  answer("/bidding/active", listOfIds({2}));
  EXPECT_EQ(idsOf(after->state().allActiveBids), (std::vector<qint64>{2}));
}

// The pharmacy's side.

class PharmaBidServiceTest : public BiddingTest {
 protected:
  PharmaBidServiceTest() { container().watch(biddingPharmaServiceProvider, &page, [] {}); }
  std::shared_ptr<PharmaBidServiceNotifier> pharma() { return container().read(biddingPharmaServiceProvider); }

  static constexpr const char* kReorderPath = "/bidding/getReOrderProducts?aggregate=true";

  // Signs in as the pharmacy and answers both first fetches.
  void signInWithLists() {
    signIn();
    answer("/bidding/getMyBidOrders", listOfIds({12}));
    answer(kReorderPath, R"([{"product_id": 300, "desired_quantity": 40}])");
  }
};

TEST_F(PharmaBidServiceTest, FetchesItsBidOrdersAndOnlyThenTheProposals) {
  signIn();
  expectSent("GET", "/bidding/getMyBidOrders");
  EXPECT_EQ(pendingCount(kReorderPath), 0);
  answer("/bidding/getMyBidOrders", listOfIds({13, 12}));
  expectSent("GET", kReorderPath);
  answer(kReorderPath, R"([{"product_id": 301}, {"product_id": 300}])");
  EXPECT_EQ(idsOf(pharma()->state().myBidOrders), (std::vector<qint64>{13, 12}));
  EXPECT_EQ(proposalIds(pharma()->state()), (std::vector<qint64>{301, 300}));
}

TEST_F(PharmaBidServiceTest, APlacedBidOrderSendsItsItemsThenFetchesOnlyTheBidOrders) {
  signInWithLists();
  PharmaBidItemData first;
  first.productId = 300;
  first.productName = QStringLiteral("Amoxil 500");
  first.desiredQuantity = 40;
  first.chosenQuantity = 10;
  PharmaBidItemData second;
  second.productId = 301;
  second.quantity = 2;

  // newBidItem() asks for the whole desired quantity: chosen_quantity goes out as 40 although 10
  // was set. toJson() writes the fields as they stand, with null for those not set. The second
  // order has no items and is sent as [].
  const QList<QList<Json>> orders = {{first.newBidItem(), second.toJson()}, {}};
  const QList<QByteArray> bodies = {
      R"([{"product_id":300,"product_name":"Amoxil 500","product_alternative_names":null,"product_brand":null,)"
      R"("quantity":null,"desired_quantity":40,"chosen_quantity":40},)"
      R"({"product_id":301,"product_name":null,"product_alternative_names":null,"product_brand":null,)"
      R"("quantity":2,"desired_quantity":null,"chosen_quantity":null}])",
      "[]"};
  for (int i = 0; i < orders.size(); ++i) {
    auto placing = pharma()->placeBidOrderFromReorder(orders[i]);
    expectSent("POST", "/bidding/placeBidOrder", bodies[i]);
    http->respondLast(200, R"({"id": 14})");
    drainEvents();
    EXPECT_FALSE(placing.isReady());  // done once the bid orders are back
    // Placing an order refreshes the bid orders but not the proposals.
    EXPECT_EQ(pendingCount(kReorderPath), 0);
    answer("/bidding/getMyBidOrders", listOfIds({14, 12}));
    awaitTask(std::move(placing));
    EXPECT_EQ(idsOf(pharma()->state().myBidOrders), (std::vector<qint64>{14, 12}));
  }
}

TEST_F(PharmaBidServiceTest, ARefusedBidOrderChangesNothingAndFetchesNothing) {
  signInWithLists();
  const auto sent = http->requests().size();
  auto placing = pharma()->placeBidOrderFromReorder({Json{{"product_id", 300}, {"chosen_quantity", 0}}});
  http->respondLast(400, R"({"message":"Amoxil 500: chosen_quantity must be 1 or more"})");
  EXPECT_THROW(awaitTask(std::move(placing)), BadRequestException);
  EXPECT_EQ(http->requests().size(), sent + 1);
  EXPECT_EQ(idsOf(pharma()->state().myBidOrders), (std::vector<qint64>{12}));
}

// The first fetch is still on its way when a bid order is placed and fetched again: whichever answer
// comes last, the list shows the answer to the later request.
TEST_F(PharmaBidServiceTest, TheLaterRequestsAnswerWinsWhicheverArrivesLast) {
  signInWithLists();
  for (const bool olderAnswersFirst : {true, false}) {
    switchBranch();  // a fresh service
    const int older = pendingIndex("/bidding/getMyBidOrders");
    auto placing = pharma()->placeBidOrderFromReorder({});
    http->respondLast(200, "{}");
    drainEvents();
    // Both fetches of this path are now pending, and pendingIndex() has to give the newer one,
    // which the check below confirms.
    const int newer = pendingIndex("/bidding/getMyBidOrders");
    ASSERT_NE(newer, older);
    const QList<int> order = olderAnswersFirst ? QList<int>{older, newer} : QList<int>{newer, older};
    for (const int i : order) {
      // The later request carries order 14 in both rounds. If arrival decided, the round in which
      // the older answer comes last would end with 12 alone.
      http->respond(i, 200, i == newer ? listOfIds({14, 12}) : listOfIds({12}));
      drainEvents();
    }
    awaitTask(std::move(placing));
    EXPECT_EQ(idsOf(pharma()->state().myBidOrders), (std::vector<qint64>{14, 12})) << olderAnswersFirst;
  }
}

struct OrderStep {
  const char* name;
  // A function of the service, because the service exists only once the fixture has been set up.
  std::function<QCoro::Task<>(PharmaBidServiceNotifier&)> run;
  const char* path;
  // True when the step creates an order, in which case the orders service is expected to be
  // replaced by a new one.
  bool placesAnOrder;
};

class PharmaBidStepTest : public PharmaBidServiceTest, public ::testing::WithParamInterface<OrderStep> {};

TEST_P(PharmaBidStepTest, IsSentThenTheBidOrdersAreFetchedAgain) {
  signInWithLists();
  // Holding the pointer keeps the old service's address from being reused, so comparing pointers
  // shows whether it was replaced.
  const auto ordersBefore = container().read(ordersServiceProvider);
  auto step = GetParam().run(*pharma());
  expectSent("POST", GetParam().path);
  http->respondLast(200, "{}");
  drainEvents();
  EXPECT_EQ(container().read(ordersServiceProvider) != ordersBefore, GetParam().placesAnOrder);
  answer("/bidding/getMyBidOrders", listOfIds({12, 11}));
  awaitTask(std::move(step));
  EXPECT_EQ(idsOf(pharma()->state().myBidOrders), (std::vector<qint64>{12, 11}));
}

TEST_P(PharmaBidStepTest, ARefusalSaysWhyAndChangesNothing) {
  signInWithLists();
  const auto ordersBefore = container().read(ordersServiceProvider);
  const auto sent = http->requests().size();
  auto step = GetParam().run(*pharma());
  const char* reason = "Bid order #12 is already CLOSED";
  http->respondLast(409, bytes(Json{{"message", reason}}));
  std::exception_ptr failure;
  try {
    awaitTask(std::move(step));
  } catch (...) {
    failure = std::current_exception();
  }
  EXPECT_EQ(refusalReason(failure), QString(reason));
  EXPECT_EQ(http->requests().size(), sent + 1);
  // A refused acceptance places no order, so the orders service stays the same object.
  EXPECT_EQ(container().read(ordersServiceProvider), ordersBefore);
  EXPECT_EQ(idsOf(pharma()->state().myBidOrders), (std::vector<qint64>{12}));
}

// The last argument names the instances after the step; googletest requires such names to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Steps, PharmaBidStepTest,
    ::testing::Values(OrderStep{"acceptBid", [](PharmaBidServiceNotifier& s) { return s.acceptBid(7); },
                                "/bidding/acceptBid/7", true},
                      OrderStep{"closeBidOrder", [](PharmaBidServiceNotifier& s) { return s.closeBidOrder(12); },
                                "/bidding/close/12", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PharmaBidServiceTest, ADiscardedServiceIgnoresTheAnswerToItsAcceptance) {
  signInWithLists();
  auto before = pharma();
  auto accepting = before->acceptBid(7);
  // Kept by index, since the new service's requests will follow it in the list.
  const int accept = int(http->requests().size()) - 1;
  switchBranch();
  auto after = pharma();
  ASSERT_NE(after, before);
  before.reset();
  drainEvents();
  // Counted after the switch, so the new service's own first fetch is already included and a
  // further request would come from the old one.
  const auto sent = http->requests().size();
  http->respond(accept, 200, "{}");  // nothing of the discarded service is touched, nothing fetched
  drainEvents();
  EXPECT_EQ(http->requests().size(), sent);
  answer("/bidding/getMyBidOrders", listOfIds({30}));
  EXPECT_EQ(idsOf(after->state().myBidOrders), (std::vector<qint64>{30}));
}

}  // namespace

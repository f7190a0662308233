/*
 * Checks the staff service and the role catalogue against a fake backend: the requests sent, the
 * state shown afterwards and what analytics is told. A typical test starts a call, which leaves a
 * request waiting in `http`, inspects it, answers it and then awaits the task. The order matters:
 * a task waiting for the backend cannot finish before its request is answered. A successful staff
 * change is followed by a fresh fetch of the whole list, and the state moves on only when that
 * second answer arrives.
 */
#include "app/modules/staff/service/staff_service.h"

#include <functional>
#include <vector>

#include "analytics_recorder.h"
#include "app/modules/app/service/mixpanel_notifier.h"
#include "app/modules/app/view/failure_toast.h"
#include "app/modules/staff/service/roles_service.h"
#include "session_fixture.h"

using platform::testing::awaitTask;
using platform::testing::drainEvents;
using namespace session_testing;

namespace {

const Json kPos = Json{{"id", 2}, {"name", "POS"}, {"description", "Sell at the counter"}};
const Json kStock = Json{{"id", 3}, {"name", "STOCK"}, {"description", "Manage the stock"}};

// Carries neither a password nor a branch, which the edit test relies on: a member parsed from
// this must be sent without those two keys.
Json memberJson(int id) {
  return Json{{"id", id},
              {"email", "m" + std::to_string(id) + "@uzima.example"},
              {"firstName", "Wanjiru"},
              {"lastName", "Kamau"},
              {"phone", "0722000111"},
              {"roles", Json::array({kPos})},
              {"staffType", "PHARMACY"}};
}

// Keeps the ids in the order given. The tests pass {17, 5} so that a service sorting by id would
// be caught.
QByteArray staffList(std::initializer_list<int> ids) {
  Json list = Json::array();
  for (const int id : ids) list.push_back(memberJson(id));
  return bytes(list);
}

// Gives an empty vector while loading or after an error without data, so comparing with a
// non-empty list also proves that the state holds data.
std::vector<qint64> idsOf(const AsyncValue<StaffList>& list) {
  std::vector<qint64> ids;
  if (const auto* staff = list.dataOrNull())
    for (const Staff& member : *staff) ids.push_back(member.id);
  return ids;
}

// A cashier chosen on the add screen: POS first, then STOCK, at Westlands.
Staff newCashier() {
  Staff staff;
  staff.email = "otieno@uzima.example";
  staff.firstName = "Otieno";
  staff.lastName = "Ouma";
  staff.phone = "0733000222";
  staff.password = "kaunta1";
  staff.roles = {kPos, kStock};
  // Differs from the session's branch, 11: when adding, the body names branch 12 while the
  // X-Branch-Id header still says 11.
  staff.branch = Branch::fromJson(Json{{"id", 12}, {"name", "Westlands"}});
  return staff;
}

// Returns null when the task finishes normally. The exception is kept as a pointer because
// refusalReason() takes it in that form, outside any catch block.
std::exception_ptr failureOf(QCoro::Task<> task) {
  try {
    awaitTask(std::move(task));
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

class StaffServiceTest : public SessionTest {
 protected:
  StaffServiceTest() {
    // The watch is in place before any test signs in, so tests can answer the first fetch straight
    // after signIn() without reading the service themselves.
    container().watch(staffServiceProvider, &page, [] {});
    container().read(mixpanelServiceProvider)->setState(AnalyticsClientState::data(analytics));
  }
  // Reads the container on every call, so after a branch change it returns the new service. A test
  // that needs the old one must keep its own pointer.
  std::shared_ptr<StaffNotifier> staff() { return container().read(staffServiceProvider); }

  void signInWithStaff() {
    signIn();
    // Uses up the first fetch, so a later answer to this path can only belong to the fetch that
    // follows a change.
    answer("/users/staff/all", staffList({17, 5}));
  }

  // Expects the newest request to be `method` `path` with the session's token
  // and branch.
  void expectSent(const QByteArray& method, const QString& path, const QByteArray& body = {}) {
    const auto& sent = http->lastRequest();
    EXPECT_EQ(sent.method, method);
    EXPECT_EQ(sent.url.toString().toUtf8(), backend(path));
    EXPECT_EQ(sent.header("Authorization"), "Bearer tok-1");
    EXPECT_EQ(sent.header("X-Branch-Id"), "11");
    // Compared byte for byte, so key order counts. With the default argument this also asserts
    // that a GET or DELETE carries no body.
    EXPECT_EQ(sent.body, body);
  }

  QObject page;  // a staff screen watching the service
  // Initialised before the constructor's body runs, which is where it is handed to the analytics
  // service.
  std::shared_ptr<AnalyticsRecorder> analytics = std::make_shared<AnalyticsRecorder>();
};

TEST_F(StaffServiceTest, ListsTheStaffInTheBackendsOrderOnceThereIsASession) {
  EXPECT_TRUE(staff()->state().staff.isLoading());
  EXPECT_TRUE(http->requests().isEmpty());  // no session: nothing asked

  signIn();
  expectSent("GET", "/users/staff/all");
  answer("/users/staff/all", staffList({17, 5}));
  EXPECT_EQ(idsOf(staff()->state().staff), (std::vector<qint64>{17, 5}));
}

// A failed first fetch is the error value rather than loading for ever; a
// failed refresh keeps the list.
TEST_F(StaffServiceTest, AFailedFetchIsTheErrorFirstAndKeepsTheListLater) {
  signIn();
  answer("/users/staff/all",
         R"([{"id": 4}])");  // a member without its keys fails the list
  EXPECT_TRUE(staff()->state().staff.hasError());

  // The state holds an error here. This fetch replaces it with a list, which the next failure then
  // has to leave alone.
  auto retry = staff()->init();
  answer("/users/staff/all", staffList({17}));
  awaitTask(std::move(retry));
  auto refresh = staff()->init();
  answer("/users/staff/all", "", 500);
  // The caller still gets the exception, although the state goes on showing the old list.
  EXPECT_THROW(awaitTask(std::move(refresh)), FetchDataException);
  EXPECT_EQ(idsOf(staff()->state().staff), (std::vector<qint64>{17}));
}

TEST_F(StaffServiceTest, AddingSendsTheMemberTellsAnalyticsAndThenFetchesTheListAgain) {
  signInWithStaff();
  auto adding = staff()->addStaff(newCashier());
  expectSent("POST", "/users/staff/create",
             R"({"email":"otieno@uzima.example","password":"kaunta1","phone":"0733000222",)"
             R"("first_name":"Otieno","last_name":"Ouma","roles":[{"id":2},{"id":3}],"branch":{"id":12}})");
  EXPECT_EQ(http->lastRequest().header("Content-Type"), "application/json");
  // Analytics is told after the backend accepts the member, not when the request leaves.
  EXPECT_TRUE(analytics->events.isEmpty());
  // The created member in this answer is not put into the list directly: 18 shows up only with the
  // fetch that follows.
  http->respondLast(200, bytes(memberJson(18)));
  awaitTask(std::move(adding));  // done before the list is back

  ASSERT_EQ(analytics->events.size(), 1);
  EXPECT_EQ(analytics->events[0].first, kAddStaffEvent);
  EXPECT_EQ(analytics->events[0].second.value("userjobtype").toStringList(), (QStringList{"POS", "STOCK"}));
  EXPECT_EQ(idsOf(staff()->state().staff), (std::vector<qint64>{17, 5}));  // never loading meanwhile
  answer("/users/staff/all", staffList({17, 5, 18}));
  EXPECT_EQ(idsOf(staff()->state().staff), (std::vector<qint64>{17, 5, 18}));
}

TEST_F(StaffServiceTest, AMemberWithoutABranchIsNotSent) {
  signInWithStaff();
  Staff cashier = newCashier();
  cashier.branch.reset();
  // The missing branch is found before anything is sent, so the request count must not move.
  const auto sent = http->requests().size();
  EXPECT_THROW(awaitTask(staff()->addStaff(cashier)), IncompleteStaffError);
  EXPECT_EQ(http->requests().size(), sent);
  EXPECT_TRUE(analytics->events.isEmpty());
}

TEST_F(StaffServiceTest, EditingAndDeletingSendTheMembersIdThenFetchTheListAgain) {
  signInWithStaff();
  Staff member = Staff::fromJson(memberJson(17));  // no password typed, no branch
  // The reverse of id order, so the body must follow the member's own order: 3, then 2.
  member.roles = {kStock, kPos};

  auto editing = staff()->updateStaff(member);
  expectSent("POST", "/users/staff/edit/17",
             R"({"email":"m17@uzima.example","phone":"0722000111","first_name":"Wanjiru","last_name":"Kamau",)"
             R"("roles":[{"id":3},{"id":2}]})");
  http->respondLast(200, bytes(memberJson(17)));
  awaitTask(std::move(editing));
  answer("/users/staff/all", staffList({17, 5}));

  auto deleting = staff()->deleteStaff(member);
  expectSent("DELETE", "/users/staff/delete/17");
  EXPECT_EQ(pendingIndex("/users/staff/all"),
            -1);  // the list only after the delete
  http->respondLast(200, "{}");
  awaitTask(std::move(deleting));
  expectSent("GET", "/users/staff/all");
  answer("/users/staff/all", staffList({5}));
  EXPECT_EQ(idsOf(staff()->state().staff), (std::vector<qint64>{5}));
  EXPECT_TRUE(analytics->events.isEmpty());  // only adding is told
}

// One row of the refusal table: `operation` picks the call made by run(), the other two become the
// backend's answer.
struct Refusal {
  const char* operation;
  int status;
  const char* reason;
};

class StaffRefusalTest : public StaffServiceTest, public ::testing::WithParamInterface<Refusal> {
 protected:
  QCoro::Task<> run(const char* operation) {
    // Copied into a std::string because comparing two `const char*` with == would compare
    // addresses. Any name other than "add" or "edit" ends up deleting, so a new operation needs
    // its own branch here.
    const std::string op = operation;
    if (op == "add") return staff()->addStaff(newCashier());
    if (op == "edit") return staff()->updateStaff(newCashier());
    return staff()->deleteStaff(Staff::fromJson(memberJson(17)));
  }
};

// The backend's reason reaches the caller; nothing is told to analytics and
// nothing is fetched.
TEST_P(StaffRefusalTest, ARefusedChangeSaysWhyAndFetchesNothing) {
  signInWithStaff();
  const auto sent = http->requests().size();
  auto changing = run(GetParam().operation);
  http->respondLast(GetParam().status, bytes(Json{{"message", GetParam().reason}}));
  const std::exception_ptr failure = failureOf(std::move(changing));
  ASSERT_TRUE(failure);
  EXPECT_EQ(refusalReason(failure), QString(GetParam().reason));
  // Lets queued work run first; without this a fetch started late would escape the count below,
  // where the one extra request is the refused change itself.
  drainEvents();
  EXPECT_EQ(http->requests().size(), sent + 1);
  EXPECT_TRUE(analytics->events.isEmpty());
  EXPECT_EQ(idsOf(staff()->state().staff), (std::vector<qint64>{17, 5}));
}

// The same {"message": ...} body comes with 400, 403 and 409, so the reason has to get through
// whatever the status.
INSTANTIATE_TEST_SUITE_P(Changes, StaffRefusalTest,
                         ::testing::Values(Refusal{"add", 409, "An account with this email already exists"},
                                           Refusal{"add", 400,
                                                   "Invalid phone number: it must have 10 characters, not 9"},
                                           Refusal{"edit", 403, "A manager cannot grant ALL"},
                                           Refusal{"delete", 400, "The owner cannot be deleted here"}));

TEST_F(StaffServiceTest, ADiscardedServiceIgnoresTheAnswersToItsRequests) {
  signIn();
  // Both requests are remembered by index, since neither will be the newest once the branch
  // changes.
  const int fetch = pendingIndex("/users/staff/all");
  auto deleting = staff()->deleteStaff(Staff::fromJson(memberJson(17)));
  const int removal = pendingIndex("/users/staff/delete/17");
  auto before = staff();
  Branch westlands = auth()->state().dataOrNull()->branch;
  // Another branch id makes a new session value, for which the container builds a new service.
  westlands.id = 12;
  auth()->changeBranch(westlands);
  drainEvents();
  auto after = staff();
  ASSERT_NE(after, before);
  // Gives up the test's own reference before the answers arrive, so they come when the old service
  // is gone.
  before.reset();
  drainEvents();
  http->respond(fetch, 200, staffList({1}));  // nothing of the discarded service is touched
  http->respond(removal, 200, "{}");
  // The caller's task must still end, without an exception, even though its service no longer
  // exists.
  awaitTask(std::move(deleting));
  drainEvents();
  // Had the late answer leaked into the new service, its list would be {1} instead of loading.
  EXPECT_TRUE(after->state().staff.isLoading());
  EXPECT_EQ(http->lastRequest().header("X-Branch-Id"),
            "12");  // only the new service's first fetch
  answer("/users/staff/all", staffList({2}));
  EXPECT_EQ(idsOf(after->state().staff), (std::vector<qint64>{2}));
}

// The role catalogue.

class RolesTest : public SessionTest {
 protected:
  RolesTest() {
    container().watch(rolesServiceProvider, &page, [] {});
  }
  // Returns the catalogue's value itself, read afresh on each call, so no call sees an outdated
  // value.
  AsyncValue<RoleList> roles() { return container().read(rolesServiceProvider); }
  QObject page;
};

TEST_F(RolesTest, StaysLoadingWithoutASessionAndAsksOnceThereIsOne) {
  EXPECT_TRUE(roles().isLoading());
  // One second short of the hour after which a catalogue without a session gives up; the last
  // second is added further down, once there is data.
  timers.advance(std::chrono::seconds(3599));
  EXPECT_TRUE(roles().isLoading());
  EXPECT_TRUE(http->requests().isEmpty());

  signIn();
  const int asked = pendingIndex("/users/roles/all", "GET");
  // Stops here if nothing was asked, because -1 must not be used as an index below.
  ASSERT_GE(asked, 0);
  EXPECT_EQ(http->requests()[asked].header("Authorization"), "Bearer tok-1");
  EXPECT_TRUE(roles().isLoading());
  answer("/users/roles/all", bytes(Json::array({kStock, kPos})));
  ASSERT_TRUE(roles().hasData());
  EXPECT_EQ(*roles().dataOrNull(), (RoleList{kStock, kPos}));
  timers.advance(std::chrono::seconds(1));  // the wait of the session-less catalogue ends unseen
  EXPECT_TRUE(roles().hasData());
}

TEST_F(RolesTest, AFailedOrMalformedCatalogueIsTheErrorValue) {
  signIn();
  answer("/users/roles/all", "", 500);
  EXPECT_TRUE(roles().hasError());

  Branch westlands = auth()->state().dataOrNull()->branch;
  westlands.id = 12;
  auth()->changeBranch(westlands);  // a new session value: the catalogue is asked again
  drainEvents();
  // The earlier error is not carried over to the new session value.
  EXPECT_TRUE(roles().isLoading());
  // Valid JSON, but a string stands where a role object is expected.
  answer("/users/roles/all", R"(["POS"])");
  EXPECT_TRUE(roles().hasError());
}

TEST_F(RolesTest, WithoutASessionItFailsOnlyAfterAnHour) {
  // Moves the fake timers by the whole wait, so the test takes no real time.
  timers.advance(kRolesWithoutSessionWait);
  drainEvents();
  EXPECT_TRUE(roles().hasError());
  EXPECT_TRUE(http->requests().isEmpty());
}

}  // namespace

// The staff pages over the staff service, the branch list and the role catalogue, on a router of the
// application's routes: what shows while the choices load or fail, an id that is not in the list, and
// a refused change that says why and keeps the screen.

#include "app/modules/staff/view/edit_staff.h"
#include "app/modules/staff/view/staff_details.h"
#include "app/modules/staff/view/staff_page.h"
#include "app/router/app_router.h"
#include "app_ui/src/sreens/staff_ui/edit_staff_ui.h"
#include "app_ui/src/sreens/staff_ui/ui_staff_details.h"
#include "app_ui/src/sreens/staff_ui/ui_staff_page.h"
#include "platform/router/router.h"
#include "session_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace session_testing;
using platform::testing::drainEvents;

namespace {

// Cynthia (id 9) works in branch 12 and has no "staffType"; the detail, delete and edit tests open
// her. Only ids 4 and 9 exist, which makes 77 an unknown id.
const QByteArray kStaff = R"([
  {"id": 4, "email": "brian@uzima.example", "firstName": "Brian", "lastName": "Kamau", "phone": "0722345678",
   "staffType": "MANAGE", "roles": [{"id": 3, "name": "MANAGE"}], "branch": {"id": 11, "name": "Main"}},
  {"id": 9, "email": "cynthia@uzima.example", "firstName": "Cynthia", "lastName": "Wanjiru", "phone": "0733345678",
   "roles": [{"id": 6, "name": "POS"}], "branch": {"id": 12, "name": "Westlands"}}
])";
const QByteArray kBranches = R"([{"id": 11, "name": "Main", "address": "Moi Avenue"},
                                 {"id": 12, "name": "Westlands", "address": "Woodvale Grove"}])";
const QByteArray kRoles = R"([{"id": 3, "name": "MANAGE"}, {"id": 6, "name": "POS"}, {"id": 7, "name": "STOCK"}])";

// Runs the real routes in a window, signed in and starting at the staff list. SetUp() answers only
// the sign-in, so the staff, branch and role requests stay pending and each test decides their
// order and outcome through answer().
class StaffPagesTest : public SessionTest {
 protected:
  void SetUp() override {
    signIn();
    platform::RouterConfig config;
    config.routes = appRoutes(container());
    config.initialLocation = QStringLiteral("/staff");
    router = std::make_unique<platform::Router>(std::move(config));
    window.resize(900, 700);
    // Reparenting hides a widget, so it is done before window.show(), which then shows the
    // router's widget along with the window. shownPage() depends on that, since isVisible() is
    // false under a hidden parent.
    router->widget()->setParent(&window);
    router->widget()->resize(window.size());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    drainEvents();
  }

  // Returns the first page of this type that is really on screen, or null. Pages still in the
  // widget tree but hidden, themselves or through a parent, are passed over.
  template <class Page>
  Page* shownPage() const {
    for (Page* page : window.findChildren<Page*>())
      if (page->isVisible()) return page;
    return nullptr;
  }
  std::optional<QString> toast() const {
    // findChild() would still find a toast that is only scheduled for deletion. Carrying out the
    // deferred deletions first keeps the second toast of a test, such as "Staff deleted", from
    // being mistaken for the refusal before it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = window.findChild<QLabel*>("ToastText");
    return text ? std::optional<QString>(text->text()) : std::nullopt;
  }

  QWidget window;
  // Declared after the window and so destroyed before it; otherwise the window would delete the
  // router's widget as its child while the router still exists.
  std::unique_ptr<platform::Router> router;
};

// The add button needs all three answers: the list alone builds the screen, and the button appears
// only once the branches and then the roles have arrived.
TEST_F(StaffPagesTest, AddingWaitsForTheBranchesAndTheRoles) {
  StaffPage* page = shownPage<StaffPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->screen(), nullptr);  // the list is still loading
  answer("/users/staff/all", kStaff);
  ASSERT_NE(page->screen(), nullptr);
  EXPECT_EQ(page->shown(), page->screen());
  EXPECT_FALSE(page->screen()->addButton()->isVisible());
  answer("/branch/all", kBranches);
  EXPECT_FALSE(page->screen()->addButton()->isVisible());
  answer("/users/roles/all", kRoles);
  EXPECT_TRUE(page->screen()->addButton()->isVisible());
}

TEST_F(StaffPagesTest, AFailedCatalogueKeepsAddingOffUntilARefreshBringsIt) {
  StaffPage* page = shownPage<StaffPage>();
  answer("/users/staff/all", kStaff);
  answer("/branch/all", kBranches);
  answer("/users/roles/all", R"({"message": "down"})", 500);
  EXPECT_FALSE(page->screen()->addButton()->isVisible());
  QTest::mouseClick(page->screen()->refreshButton(), Qt::LeftButton);
  drainEvents();
  // answer() fails the test when nothing is pending, so these two calls also prove that the
  // refresh asked again for the staff and for the failed roles. The branches, loaded the first
  // time, need no second answer.
  answer("/users/staff/all", kStaff);
  answer("/users/roles/all", kRoles);
  EXPECT_TRUE(page->screen()->addButton()->isVisible());
}

TEST_F(StaffPagesTest, AnIdNotInTheListShowsAnEmptyDetailThatDeletesNothing) {
  answer("/users/staff/all", kStaff);
  router->go(QStringLiteral("/staff/77"));
  drainEvents();
  StaffDetails* details = shownPage<StaffDetails>();
  ASSERT_NE(details, nullptr);
  ASSERT_NE(details->screen(), nullptr);
  EXPECT_TRUE(details->screen()->title()->text().isEmpty());
  // Counted just before the clicks: an equal count afterwards shows that neither button sent a
  // request.
  const auto sent = http->requests().size();
  QTest::mouseClick(details->screen()->deleteButton(), Qt::LeftButton);
  QTest::mouseClick(details->screen()->editButton(), Qt::LeftButton);
  drainEvents();
  EXPECT_EQ(http->requests().size(), sent);
  EXPECT_EQ(shownPage<EditStaff>(), nullptr);
}

TEST_F(StaffPagesTest, DeletingClosesTheDetailOrSaysWhyItWasRefused) {
  answer("/users/staff/all", kStaff);
  // Pushed on top of the list, so closing the detail after the deletion leads back to "/staff".
  router->push(QStringLiteral("/staff/9"));
  drainEvents();
  StaffDetails* details = shownPage<StaffDetails>();
  ASSERT_NE(details, nullptr);
  ASSERT_EQ(details->screen()->title()->text(), "Cynthia Wanjiru");

  QTest::mouseClick(details->screen()->deleteButton(), Qt::LeftButton);  // no confirmation asked
  answer("/users/staff/delete/9", R"({"message": "A manager cannot delete an owner"})", 403);
  EXPECT_EQ(toast(), "Unable to delete staff\nA manager cannot delete an owner");
  // The same pointer, so the page was kept through the refusal and not built again.
  EXPECT_EQ(shownPage<StaffDetails>(), details);

  QTest::mouseClick(details->screen()->deleteButton(), Qt::LeftButton);
  // The first delete request already has its 403, so finding a pending one here means the second
  // click sent a new request.
  answer("/users/staff/delete/9", "{}");
  EXPECT_EQ(toast(), "Staff deleted");
  EXPECT_EQ(router->location(), "/staff");
  // The first list request was answered at the start of the test, so one pending now is a new
  // fetch. TearDown() ends it.
  EXPECT_NE(pendingIndex("/users/staff/all"), -1);  // the list is fetched again
}

TEST_F(StaffPagesTest, TheEditScreenWaitsForBothListsAndAFailedOneOffersRetry) {
  answer("/users/staff/all", kStaff);
  router->push(QStringLiteral("/staff/9"));
  drainEvents();
  QTest::mouseClick(shownPage<StaffDetails>()->screen()->editButton(), Qt::LeftButton);
  drainEvents();
  EditStaff* edit = shownPage<EditStaff>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->screen(), nullptr);
  answer("/branch/all", kBranches);
  // One list arrives and the other fails: the form is still not built, and the failure view with
  // the backend's message takes its place.
  answer("/users/roles/all", R"({"message": "Roles are being updated"})", 503);
  EXPECT_EQ(edit->screen(), nullptr);
  EXPECT_EQ(edit->shown()->objectName(), "FetchFailed");
  EXPECT_TRUE(edit->findChild<QLabel*>("FetchFailedText")->text().contains("Roles are being updated"));

  QTest::mouseClick(edit->findChild<QPushButton*>("RetryEditStaff"), Qt::LeftButton);
  drainEvents();
  // Only the roles are answered after the retry; the branches received earlier are enough to
  // complete the form.
  answer("/users/roles/all", kRoles);
  ASSERT_NE(edit->screen(), nullptr);
  EXPECT_EQ(edit->shown(), static_cast<QWidget*>(edit->screen()));
}

}  // namespace

/*
 * Drives the application's router and its navigation host, and checks the location reached, the
 * page built there and the shell around it. Some tests use the router alone through go(); others
 * show the host in a window and click its widgets. Sign-in requests land in the fake transport,
 * where a test answers or breaks them and then lets events run so that the screens catch up. For
 * the stored user to count, storeSession() has to come before the router is first used, or be
 * followed by refreshUser().
 */
#include "app/modules/app/view/app_page.h"
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/authentication/view/authentication_page.h"
#include "app/modules/authentication/view/password_reset_pages.h"
#include "app/modules/bidding/view/create_bid.h"
#include "app/modules/bidding/view/my_bids_page.h"
#include "app/modules/buy/view/distributor_product_page.h"
#include "app/modules/buy/view/distributor_products_page.h"
#include "app/modules/orders/view/order_detail_page.h"
#include "app/modules/stock_management/view/add_stock_page.h"
#include "app/modules/stock_management/view/stock_detail_page.h"
#include "app/router/app_router.h"
#include "app/router/app_router_host.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/sreens/root_ui/business_box.h"
#include "app_ui/src/sreens/root_ui/destination_panel.h"
#include "app_ui/src/sreens/root_ui/failure_bar.h"
#include "app_ui/src/sreens/root_ui/page_frame.h"
#include "app_ui/src/sreens/root_ui/ui_root_app.h"
#include "platform/launch.h"
#include "session_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <tuple>

using namespace session_testing;

namespace {

// Finds a T as the page itself or anywhere below it: the current page may be a PageFrame holding
// the wanted one, and findChild() does not consider the page it is called on. Gives null for a
// null page.
template <class T>
T* inside(QWidget* page) {
  if (!page) return nullptr;
  if (auto* self = qobject_cast<T*>(page)) return self;
  return page->findChild<T*>();
}

// Climbs through the parents to the nearest T, starting with the widget itself. Null means there
// is none, which is how a page outside the shell is told from one inside it.
template <class T>
T* around(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (auto* found = qobject_cast<T*>(w)) return found;
  return nullptr;
}

class AppRouterTest : public SessionTest {
 protected:
  std::shared_ptr<platform::Router> router() { return container().read(appRouterProvider); }

  // Navigates and lets the deferred deletions of the old pages run.
  QString go(const QString& location) {
    auto current = router();
    current->widget();
    current->go(location);
    // Qt holds back deleteLater() until control returns to an event loop, and none runs between
    // these calls; without this line the old pages would still be alive at the next step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Where the navigation ended, which after a redirect is not the location asked for.
    return current->location();
  }


  // The application's navigation host filling a shown window, as main builds it.
  AppRouterHost* showHostIn(QWidget& window) {
    window.resize(1100, 700);
    // No layout manages the host here, so it is given the window's size by hand. The window is its
    // parent and deletes it.
    auto* host = new AppRouterHost(container(), &window);
    host->resize(window.size());
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return host;
  }
};

TEST_F(AppRouterTest, RedirectsKeepEachKindOfUserWhereTheyBelong) {
  struct Case {
    const char* location;
    const char* signedOut;
    const char* signedIn;
    const char* outdated;
  };
  // The columns hold where the navigation ends, so staying put is the location itself and not an
  // empty value as in handleRedirect(). An unknown path such as /nowhere ends at "/" for a
  // signed-in user.
  const Case cases[] = {
      {"/stocks", "/login", "/stocks", "/update"},
      {"/login/code/x", "/login/code/x", "/login/code/x", "/update"},
      {"/login", "/login", "/login", "/update"},
      {"/nowhere", "/login", "/", "/update"},
      {"/buy/4/7", "/login", "/buy/4/7", "/update"},
      {"/update", "/login", "/update", "/update"},
  };
  for (const Case& c : cases) EXPECT_EQ(go(c.location), c.signedOut) << c.location;

  storeSession();
  // The loop above has already made the service look for a user and find none, so the new session
  // counts only after this.
  container().read(appRouteService)->refreshUser();
  for (const Case& c : cases) EXPECT_EQ(go(c.location), c.signedIn) << c.location;

  container().read(appRouteService)->setNeedUpdate();
  for (const Case& c : cases) EXPECT_EQ(go(c.location), c.outdated) << c.location;
}

TEST_F(AppRouterTest, ParametersParseWithTheirFallbacks) {
  storeSession();
  // The parameter reaches the page decoded: %40 in the path becomes the @ in email().
  go("/login/code/a%40b.example");
  auto* verify = inside<VerifyPassCode>(router()->currentPage());
  ASSERT_NE(verify, nullptr);
  EXPECT_EQ(verify->email(), "a@b.example");
  go("/login/new_password/123456");
  auto* newPassword = inside<NewPassword>(router()->currentPage());
  ASSERT_NE(newPassword, nullptr);
  EXPECT_EQ(newPassword->code(), "123456");

  // An id that is not a number does not stop the page from opening: abc is read as 0.
  const std::pair<const char*, qint64> stockLines[] = {{"/stocks/12", 12}, {"/stocks/abc", 0}};
  for (const auto& [location, sid] : stockLines) {
    go(location);
    StockDetailPage* page = inside<StockDetailPage>(router()->currentPage());
    ASSERT_NE(page, nullptr) << location;
    EXPECT_EQ(page->sid(), sid) << location;
  }
  // These fixed paths also fit the shapes with an id, such as /stocks/12 and /buy/4, and have to
  // win over them; otherwise /stocks/add would open a detail page with sid 0.
  go("/stocks/add");
  EXPECT_NE(inside<AddStockPage>(router()->currentPage()), nullptr);
  go("/buy/mybids");
  EXPECT_NE(inside<MyBidsPage>(router()->currentPage()), nullptr);
  go("/buy/mybids/create");
  EXPECT_NE(inside<CreateBid>(router()->currentPage()), nullptr);

  // The two parts fall back differently: the x in /buy/4/x gives pid 1, while the x in /buy/x
  // further down gives did 0.
  const std::tuple<const char*, qint64, qint64> products[] = {{"/buy/4/7", 4, 7}, {"/buy/4/x", 4, 1}};
  for (const auto& [location, did, pid] : products) {
    go(location);
    DistributorProductPage* page = inside<DistributorProductPage>(router()->currentPage());
    ASSERT_NE(page, nullptr) << location;
    EXPECT_EQ(page->did(), did) << location;
    EXPECT_EQ(page->pid(), pid) << location;
  }
  go("/buy/x");
  DistributorProductsPage* catalogue = inside<DistributorProductsPage>(router()->currentPage());
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(catalogue->did(), 0);

  const std::pair<const char*, qint64> orders[] = {{"/orders/12", 12}, {"/orders/x", 0}};
  for (const auto& [location, oid] : orders) {
    go(location);
    OrderDetailPage* page = inside<OrderDetailPage>(router()->currentPage());
    ASSERT_NE(page, nullptr) << location;
    EXPECT_EQ(page->oid(), oid) << location;
  }
}

TEST_F(AppRouterTest, NamedRoutesAndWhereEachPageIsShown) {
  storeSession();
  auto r = router();
  r->widget();
  r->goNamed("order_details", {{"oid", "5"}});
  EXPECT_EQ(r->location(), "/orders/5");
  EXPECT_EQ(r->depth(), 2);  // the orders list under it
  r->goNamed("mybids");
  EXPECT_EQ(r->location(), "/buy/mybids");
  r->goNamed("staff_details", {{"sid", "9"}});
  EXPECT_EQ(r->location(), "/staff/9");

  struct Case {
    const char* location;
    bool inShell;
    bool framed;
  };
  // Shell and frame are independent, and the cases cover all four combinations: /buy/4/7 has a
  // frame but no shell, /stocks/add a shell but no frame.
  const Case cases[] = {
      {"/", true, true},         {"/stocks/3", true, true},        {"/stocks/add", true, false},
      {"/settings/edit_profile", true, false}, {"/buy/4/7", false, true}, {"/login", false, false},
      {"/notifications", false, false},
  };
  for (const Case& c : cases) {
    go(c.location);
    QWidget* page = router()->currentPage();
    EXPECT_EQ(around<AppPage>(page) != nullptr, c.inShell) << c.location;
    // The frame is the current page itself, so a cast is enough, whereas the shell is looked for
    // among the parents.
    EXPECT_EQ(qobject_cast<PageFrame*>(page) != nullptr, c.framed) << c.location;
  }
  // A signed-in user is not redirected away from the sign-in page.
  go("/login");
  EXPECT_NE(inside<AuthenticationPage>(router()->currentPage()), nullptr);
}

TEST_F(AppRouterTest, TheShellFollowsTheLocationAndShowsStoredNamesUntilTheSessionArrives) {
  storeSession();
  QWidget window;
  AppRouterHost* host = showHostIn(window);
  auto* page = around<AppPage>(host->router()->currentPage());
  ASSERT_NE(page, nullptr);
  // The sign-in request is still unanswered here, so these names can only come from the stored
  // session.
  EXPECT_EQ(page->shell()->businessBox()->businessName(), "Uzima Pharmacy");
  EXPECT_EQ(page->shell()->businessBox()->branchName(), "Main");

  host->router()->go("/settings/edit_profile");
  // Collects every selected card, so the check below also fails if a second one stays lit. A path
  // deeper than the destination still selects it: /settings/edit_profile belongs to "Account".
  QStringList selected;
  for (const auto* card : page->shell()->panel()->cards())
    if (card->isSelected()) selected << card->destination().name;
  EXPECT_EQ(selected, QStringList{"Account"});
  QTest::mouseClick(page->shell()->panel()->cards().front(), Qt::LeftButton);
  EXPECT_EQ(host->router()->location(), "/");

  // The silent sign-in answers with the other branch: the shell shows the session's names.
  ASSERT_EQ(http->requests().size(), 1);
  http->respond(0, 200, bytes(signInAnswer([](Json& a) {
                  a["branch"]["id"] = 12;
                  a["branch"]["name"] = "Westlands";
                })));
  // Lets the answer travel on to the shell before the names are read. The page found earlier is
  // used again, so this sign-in has to update the shell in place and not rebuild it.
  platform::testing::drainEvents();
  EXPECT_EQ(page->shell()->businessBox()->branchName(), "Westlands");
  EXPECT_EQ(page->shell()->businessBox()->businessName(), "Uzima Pharmacy");
}

TEST_F(AppRouterTest, AnOfflineStartSaysSoAboveEveryScreenAndRetrySignsInAgain) {
  storeSession();
  QWidget window;
  AppRouterHost* host = showHostIn(window);
  // Looked up afresh on each call, because navigating changes the current page from which the
  // shell is found.
  const auto shell = [&] { return around<AppPage>(host->router()->currentPage())->shell(); };
  EXPECT_FALSE(shell()->failureBar()->isVisible());  // still trying

  // Request 0 is the sign-in the host sent by itself at the start; until it breaks, the bar stays
  // hidden.
  http->failSocket(0);
  platform::testing::drainEvents();
  for (const char* location : {"/stocks", "/"}) {
    go(location);
    const FailureBar* shown = shell()->failureBar();
    EXPECT_TRUE(shown->isVisible()) << location;
    EXPECT_EQ(shown->text()->text(), "No Internet connection");
    EXPECT_EQ(shown->retryButton()->text(), "Retry");
  }
  EXPECT_EQ(shell()->businessBox()->businessName(), "Uzima Pharmacy");  // the stored names stay
  FailureBar* bar = shell()->failureBar();

  QTest::mouseClick(bar->retryButton(), Qt::LeftButton);
  // The click alone sends the second sign-in, with no events drained in between, and the bar hides
  // before any answer arrives.
  ASSERT_EQ(http->requests().size(), 2);
  EXPECT_EQ(http->lastRequest().url.toEncoded(), backend("/auth/login?agent"));
  EXPECT_FALSE(bar->isVisible());
  // Index 1 is the retry; index 0 was the request that broke.
  http->respond(1, 200, bytes(signInAnswer()));
  platform::testing::drainEvents();
  EXPECT_FALSE(bar->isVisible());
  EXPECT_TRUE(container().read(authenticationServiceProvider)->state().hasData());
}

TEST_F(AppRouterTest, SignInRebuildsTheNavigationAndDropsItsDialogs) {
  QWidget window;
  window.resize(1100, 700);
  auto* layout = new QVBoxLayout(&window);
  auto* host = new AppRouterHost(container(), &window);
  layout->addWidget(host);
  window.show();
  ASSERT_EQ(host->router()->location(), "/login");
  // Kept for comparison only: once the host has another router, this one may be gone and must not
  // be used.
  platform::Router* signInRouter = host->router();

  // Leaves two things open over the sign-in page, a loading overlay and a dialog, neither of which
  // may outlive the navigation it was opened on.
  loading(host);
  openAdialog(host, new QLabel("an open picker"));
  ASSERT_EQ(openLoadingCount(host), 1);
  // launch() does not wait for the sign-in to finish, so the next line can answer the request it
  // has just sent.
  platform::launch(container().read(authenticationServiceProvider)->newLogin(kEmail, kPassword), "sign-in");
  http->respondLast(200, bytes(signInAnswer()));

  // The router is replaced while events run, hence the wait. It is an ASSERT because the checks
  // below mean nothing on the old router.
  ASSERT_TRUE(QTest::qWaitFor([&] { return host->router() != signInRouter; }));
  EXPECT_EQ(host->router()->location(), "/");
  EXPECT_NE(around<AppPage>(host->router()->currentPage()), nullptr);
  EXPECT_EQ(openLoadingCount(host), 0);
  // A closed dialog can remain a child of the window until it is deleted, so the check is that
  // none is visible, not that none is found.
  for (auto* dialog : window.findChildren<ADialog*>()) EXPECT_FALSE(dialog->isVisible());
}

}  // namespace

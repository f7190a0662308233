/*
 * Drives a complete router with real widgets: locations are matched, passed through the redirect
 * and turned into stacked pages, either in the window's navigator or in the one inside the shell
 * frame. A shared session notifier feeds the redirect and also triggers it again when it changes.
 * The sample builders label each page with the route that made it, so the tests can check the top
 * page as well as the location. Discarded pages are destroyed from the event loop, so tests that
 * expect a widget to be gone drain events first.
 */
#include "platform/router/router.h"

#include "captured_messages.h"
#include "platform/notifier.h"
#include "platform/router/fade_transition.h"
#include "platform/router/router_host.h"
#include "platform/testing/await_task.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <vector>

namespace {

using namespace platform;

struct Session {
  bool signedIn = false;
  bool needUpdate = false;
};

// A page that tells which route built it.
QWidget* page(Router&, const RouteState& state) {
  // The text holds the concrete location, such as "/orders/7", and the object name the pattern,
  // such as "/orders/:oid", which topName() returns.
  auto* label = new QLabel(state.location);
  label->setObjectName(state.fullPath);
  return label;
}

// A frame with a marker child, wrapping the shell's navigator.
QWidget* frame(Router&, const RouteState&, QWidget* navigator) {
  auto* shell = new QWidget;
  shell->setObjectName("shellFrame");
  auto* layout = new QVBoxLayout(shell);
  // Adding the navigator to the layout also makes it a child of the frame, and the isAncestorOf()
  // checks rely on that.
  layout->addWidget(navigator);
  return shell;
}

// The redirect captures the session by reference and refreshListenable points to it, so the
// session must outlive every router made from this config.
RouterConfig sampleConfig(Notifier<Session>& session) {
  RouterConfig config;
  config.routes.push_back(Route{.path = "/login",
                                .builder = page,
                                .routes = {Route{.path = "code/:email", .builder = page}}});
  config.routes.push_back(Route{.path = "/update", .builder = page});
  config.routes.push_back(ShellRoute{
      .builder = frame,
      .routes = {Route{.path = "/", .builder = page, .transition = Transition::Fade},
                 Route{.path = "/orders",
                       .builder = page,
                       .transition = Transition::Fade,
                       .routes = {Route{.path = ":oid", .name = "order", .builder = page, .transition = Transition::Fade}}},
                 Route{.path = "/shop",
                       .builder = page,
                       .routes = {Route{.path = ":did", .builder = page},
                                  Route{.path = ":did/:pid", .builder = page, .navigator = Navigator::Root}}}}});
  config.redirect = [&session](const RouteState& state) -> std::optional<QString> {
    if (!session.state().signedIn) {
      // Locations under "/login" are let through for signed-out users; sending them to "/login" as
      // well would make the code page unreachable.
      if (state.matchedLocation.startsWith("/login")) return std::nullopt;
      return QStringLiteral("/login");
    }
    // Comes after the sign-in check, so a signed-out user who also needs an update still lands on
    // "/login".
    if (session.state().needUpdate) return QStringLiteral("/update");
    return std::nullopt;
  };
  config.refreshListenable = &session;
  // A location without a route ends up at "/", and that navigation goes through the redirect
  // again.
  config.onException = [](Router& router, const RouteState&) { router.go("/"); };
  return config;
}

class RouterTest : public ::testing::Test {
 protected:
  // Lets deferred deletions run while the session and the rest of the fixture still exist.
  void TearDown() override { platform::testing::drainEvents(); }

  // A router for a signed-in (or signed-out) user, already shown.
  std::unique_ptr<Router> makeRouter(bool signedIn = true) {
    // Set before the router is made, so the very first redirect already sees the right user.
    session.setState(Session{signedIn, false});
    auto router = std::make_unique<Router>(sampleConfig(session));
    // Called for its effect: the first pages are built now, so a test can use currentPage()
    // straight away.
    router->widget();
    return router;
  }
  QString topName(const Router& router) { return router.currentPage()->objectName(); }

  // As a fixture member it is destroyed after the routers that tests hold in local variables and
  // that listen to it.
  Notifier<Session> session{Session{}};
};

TEST_F(RouterTest, StartsAtTheInitialLocation) {
  auto router = makeRouter();
  EXPECT_EQ(router->location(), "/");
  EXPECT_FALSE(router->canPop());
  EXPECT_EQ(Router::of(router->currentPage()), router.get());
}

TEST_F(RouterTest, GoStacksTheMatchedChainSoPopReturnsToTheParent) {
  auto router = makeRouter();
  router->go("/orders/7");
  EXPECT_EQ(router->location(), "/orders/7");
  EXPECT_EQ(topName(*router), "/orders/:oid");
  // One page for "/orders" and one for its child, which is why pop() below has a parent to show.
  EXPECT_EQ(router->depth(), 2);
  ASSERT_TRUE(router->canPop());

  router->pop();
  EXPECT_EQ(router->location(), "/orders");
  EXPECT_EQ(topName(*router), "/orders");
  EXPECT_FALSE(router->canPop());
  router->pop();  // nothing to return to
  EXPECT_EQ(router->location(), "/orders");
}

TEST_F(RouterTest, PushOpensOnTopAndPopReturns) {
  auto router = makeRouter();
  router->go("/orders");
  router->push("/orders/8");
  router->push("/orders/8");  // twice is two pages
  // push() adds only the leaf page: 1 for "/orders" plus 2 pushes makes 3. Stacking the whole
  // chain each time would make 5.
  EXPECT_EQ(router->depth(), 3);
  router->pop();
  EXPECT_EQ(router->location(), "/orders/8");
  router->pop();
  EXPECT_EQ(router->location(), "/orders");
  EXPECT_FALSE(router->canPop());
}

TEST_F(RouterTest, ShellFrameIsKeptAndWindowRoutesCoverIt) {
  auto router = makeRouter();
  // A QPointer becomes null when its widget is destroyed, so it can tell a frame that was kept
  // from a new one.
  QPointer<QWidget> shell = router->widget()->findChild<QWidget*>("shellFrame");
  ASSERT_TRUE(shell);
  QPointer<QWidget> dashboard = router->currentPage();

  router->go("/orders");
  platform::testing::drainEvents();
  EXPECT_EQ(router->widget()->findChild<QWidget*>("shellFrame"), shell.data());
  EXPECT_TRUE(shell->isAncestorOf(router->currentPage()));
  EXPECT_FALSE(dashboard);  // left the stack, so destroyed

  router->go("/shop/4/9");  // declared in the shell, shown over it
  EXPECT_EQ(topName(*router), "/shop/:did/:pid");
  EXPECT_FALSE(shell->isAncestorOf(router->currentPage()));
  // The "/shop" page inside the shell and the product page in the window's navigator are counted
  // together, and pop() crosses from one to the other.
  EXPECT_EQ(router->depth(), 2);
  router->pop();
  EXPECT_EQ(router->location(), "/shop");
  EXPECT_TRUE(shell->isAncestorOf(router->currentPage()));

  router->go("/login");  // signed in users may still open it by path
  platform::testing::drainEvents();
  EXPECT_FALSE(shell);
  EXPECT_EQ(topName(*router), "/login");
}

TEST_F(RouterTest, GoKeepsPagesThatStayInTheStack) {
  auto router = makeRouter();
  router->go("/orders/7");
  router->pop();
  QPointer<QWidget> orders = router->currentPage();
  // Both this stack and the next contain "/orders", so its page must be the same widget
  // afterwards. A rebuilt page would have lost whatever the user had entered or scrolled to.
  router->go("/orders/9");
  router->go("/orders");
  EXPECT_EQ(router->currentPage(), orders.data());
}

TEST_F(RouterTest, RedirectsKeepSignedOutUsersOnTheSignInPages) {
  auto router = makeRouter(false);
  EXPECT_EQ(router->location(), "/login");
  router->go("/orders");
  EXPECT_EQ(router->location(), "/login");
  router->go("/login/code/a@b.com");
  EXPECT_EQ(router->location(), "/login/code/a@b.com");
  // The label's text shows that the builder received the concrete location and not the pattern.
  EXPECT_EQ(router->currentPage()->property("text").toString(), "/login/code/a@b.com");
  router->go("/nowhere");  // unmatched: back to "/", which redirects
  EXPECT_EQ(router->location(), "/login");
}

TEST_F(RouterTest, RefreshListenableReRunsTheRedirect) {
  auto router = makeRouter();
  router->go("/orders");
  // No navigation is asked for here; the change of the session alone must run the redirect for the
  // current location and move to "/update".
  session.setState(Session{true, true});
  EXPECT_EQ(router->location(), "/update");
  router->go("/orders/3");
  EXPECT_EQ(router->location(), "/update");
}

TEST_F(RouterTest, RedirectLoopsEndInsteadOfSpinning) {
  CapturedMessages messages;
  RouterConfig config;
  config.routes.push_back(Route{.path = "/", .builder = page});
  config.routes.push_back(Route{.path = "/a", .builder = page});
  config.routes.push_back(Route{.path = "/b", .builder = page});
  int redirects = 0;
  config.redirect = [&redirects](const RouteState& state) -> std::optional<QString> {
    ++redirects;
    // "/a" and "/b" send the user back and forth, so this loop shows itself by a repeated
    // location.
    if (state.matchedLocation == "/a") return QStringLiteral("/b");
    if (state.matchedLocation == "/b") return QStringLiteral("/a");
    // "/n/1" leads to "/n/2", then "/n/3" and so on. No location comes twice, so only a limit on
    // the number of redirects can end it.
    if (state.matchedLocation.startsWith("/n/")) return "/n/" + QString::number(state.matchedLocation.mid(3).toInt() + 1);
    return std::nullopt;
  };
  config.onException = [](Router& router, const RouteState&) { router.go("/a"); };  // loops again
  Router router(config);
  router.widget();

  router.go("/a");
  router.go("/n/1");  // never repeats, but exceeds the limit
  EXPECT_EQ(router.location(), "/");
  // The bound covers the first location, both go() calls and the navigations that onException
  // starts, which loop as well.
  EXPECT_LT(redirects, 40);
  EXPECT_GE(messages.warnings().size(), 2);
}

TEST_F(RouterTest, NamedRoutes) {
  auto router = makeRouter();
  router->goNamed("order", {{"oid", "12"}});
  EXPECT_EQ(router->location(), "/orders/12");
  router->go("/");
  router->pushNamed("order", {{"oid", "13"}});
  EXPECT_EQ(router->location(), "/orders/13");
  // "/" stays below the pushed page, whereas goNamed() above replaced the stack.
  EXPECT_EQ(router->depth(), 2);
  router->goNamed("order");  // missing parameter: stays
  EXPECT_EQ(router->location(), "/orders/13");
}

TEST_F(RouterTest, PagesWithoutRoutesStackAndPop) {
  auto router = makeRouter();
  router->go("/orders");
  auto* form = new QLabel("form");
  // A page pushed this way has no route, so location() keeps naming the route beneath it.
  router->pushPage(form);
  EXPECT_EQ(router->currentPage(), form);
  EXPECT_EQ(router->location(), "/orders");
  EXPECT_TRUE(router->canPop());
  router->pop();
  EXPECT_EQ(topName(*router), "/orders");

  // With false the page is placed in the shell's navigator, so the frame stays around it.
  router->pushPage(new QLabel("inside"), false);
  EXPECT_TRUE(router->widget()->findChild<QWidget*>("shellFrame")->isAncestorOf(router->currentPage()));
}

TEST_F(RouterTest, FadeRoutesFadeIn) {
  auto router = makeRouter();
  router->go("/orders");
  // "/orders" asks for Transition::Fade, while "/shop" further down names no transition and must
  // appear at once.
  EXPECT_TRUE(isFadingIn(router->currentPage()));
  router->go("/shop");
  EXPECT_FALSE(isFadingIn(router->currentPage()));
}

TEST_F(RouterTest, BuildersMayNavigate) {
  RouterConfig config;
  config.routes.push_back(Route{.path = "/", .builder = [](Router& router, const RouteState& state) {
                                  // Navigates while the page for "/" is still being built. The
                                  // builder then returns a page that is already outdated, and the
                                  // newer location must win.
                                  router.go("/next");
                                  return page(router, state);
                                }});
  config.routes.push_back(Route{.path = "/next", .builder = page});
  Router router(config);
  router.widget();
  EXPECT_EQ(router.location(), "/next");
}

// Counts how often a widget is moved to another parent.
class ParentChanges : public QObject {
 public:
  // The watched widget owns the counter, so nobody has to delete it. Counting starts only here, so
  // a parent given in the widget's constructor does not count as a move.
  explicit ParentChanges(QWidget* watched) : QObject(watched) { watched->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ParentChange) ++count;
    // Returning false lets the event go on to the widget.
    return false;
  }
};

TEST_F(RouterTest, BuildersMayBuildTheirPageWhereItIsShown) {
  std::vector<std::pair<QString, QPointer<QWidget>>> parents;  // location, pageParent() during its build
  std::map<QString, ParentChanges*> moves;
  // Creates the label directly under pageParent() and attaches a counter to it, so any later move
  // to another parent shows up as a count above 0.
  auto inPlace = [&](Router& router, const RouteState& state) -> QWidget* {
    parents.emplace_back(state.location, router.pageParent());
    auto* label = new QLabel(state.location, router.pageParent());
    label->setObjectName(state.fullPath);
    moves[state.location] = new ParentChanges(label);
    return label;
  };
  QPointer<QWidget> shellParent;
  auto frameInPlace = [&](Router& router, const RouteState& state, QWidget* navigator) -> QWidget* {
    shellParent = router.pageParent();
    return frame(router, state, navigator);
  };
  RouterConfig config;
  config.routes.push_back(Route{.path = "/login", .builder = inPlace});
  config.routes.push_back(ShellRoute{.builder = frameInPlace,
                                     .routes = {Route{.path = "/", .builder = inPlace},
                                                Route{.path = "/orders", .builder = inPlace}}});
  config.initialLocation = "/login";
  auto router = std::make_shared<Router>(config);
  // There is a page parent only while a builder runs, so it is null here and again at the end of
  // the test.
  EXPECT_EQ(router->pageParent(), nullptr);

  QWidget window;
  auto* host = new RouterHost(&window);
  // The router has built nothing yet, so its first page is made with the stack already inside the
  // host.
  host->setRouter(router);
  EXPECT_EQ(moves["/login"]->count, 0);  // built inside the stack, which was built inside the host
  window.show();
  router->go("/");
  router->push("/orders");

  // One build each for "/login", "/" and "/orders", in that order; the last two belong to the
  // shell.
  ASSERT_EQ(parents.size(), 3u);
  EXPECT_EQ(parents[0].second.data(), router->widget());  // the window's stack, already in the host
  EXPECT_EQ(router->widget()->parentWidget(), host);
  QWidget* shell = router->widget()->findChild<QWidget*>("shellFrame");
  ASSERT_TRUE(shell);
  // The frame itself is built for the window's stack, while the pages inside it are built for the
  // shell's stack.
  EXPECT_EQ(shellParent.data(), router->widget());
  for (std::size_t i : {1u, 2u}) {
    SCOPED_TRACE(parents[i].first.toStdString());
    // Stops the test if the recorded parent has been destroyed since, as the next line would have
    // nothing to check.
    ASSERT_TRUE(parents[i].second);
    EXPECT_TRUE(shell->isAncestorOf(parents[i].second));  // the shell's own stack
  }
  EXPECT_EQ(moves["/"]->count, 0);
  EXPECT_EQ(moves["/orders"]->count, 0);
  EXPECT_TRUE(shell->isAncestorOf(router->currentPage()));
  EXPECT_EQ(router->pageParent(), nullptr);
}

TEST_F(RouterTest, NewRouterDropsTheStackAndEveryOpenDialog) {
  QWidget window;
  auto* host = new RouterHost(&window);
  auto first = std::shared_ptr<Router>(makeRouter());
  host->setRouter(first);
  first->go("/orders/7");
  QPointer<QWidget> oldPage = first->currentPage();
  window.show();

  auto* modeless = new QDialog(&window);
  modeless->show();
  auto* overlay = new QWidget(&window);
  // This widget is not a dialog; the property is what marks it for closing when the router is
  // replaced.
  overlay->setProperty("closesOnNavigationReset", true);
  overlay->show();

  // Signing out rebuilds the router while a modal dialog is open over the old stack.
  QTimer::singleShot(0, [&] {
    // Runs inside modal.exec(), whose event loop fires the timer. If the new router did not close
    // the dialog, exec() would not return and the test would hang here.
    session.setState(Session{false, false});
    host->setRouter(std::make_shared<Router>(sampleConfig(session)));
    // Gives up the test's own reference to the old router, so that its stack can go away and
    // oldPage becomes null after the drain.
    first.reset();
  });
  QDialog modal(&window);
  EXPECT_EQ(modal.exec(), QDialog::Rejected);

  EXPECT_FALSE(modeless->isVisible());
  EXPECT_FALSE(overlay->isVisible());
  EXPECT_EQ(host->router()->location(), "/login");
  EXPECT_FALSE(host->router()->canPop());
  platform::testing::drainEvents();
  EXPECT_FALSE(oldPage);
}

}  // namespace

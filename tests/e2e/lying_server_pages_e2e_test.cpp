// Every page against a server that lies. When the answer a page waits for is spoiled (cut, of the wrong
// JSON types, huge, reset, 500, 429) the page says it could not load and offers "Retry", which loads
// it once the server tells the truth again; a page already showing its data keeps it when a refresh
// fails; a trickling answer keeps the page loading while the window goes on turning.

#include "app/modules/app/view/switch_branch.h"
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/buy/view/buy_page.h"
#include "app/modules/dashboard/view/dashboard_page.h"
#include "app/modules/pos/view/pos_page.h"
#include "app/modules/stock_management/view/add_stock_page.h"
#include "app/modules/stock_management/view/manage_stock_page.h"
#include "app/modules/stock_management/view/stock_detail_page.h"
#include "app/router/app_router_host.h"
#include "app_ui/src/sreens/buy_ui/ui_buy.h"
#include "app_ui/src/sreens/dashboard_ui/ui_main_dashboard.h"
#include "app_ui/src/sreens/pos_ui/ui_pos.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_history.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_order_detail.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_products.h"
#include "app_ui/src/sreens/root_ui/failure_bar.h"
#include "app_ui/src/sreens/root_ui/ui_switch_branch.h"
#include "app_ui/src/sreens/stock_ui/ui_manage_stock.h"
#include "e2e_fixture.h"
#include "platform/qt_http_transport.h"
#include "platform/router/router.h"
#include "platform/testing/await_task.h"
#include "window_pulse.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTest>
#include <QVBoxLayout>

using e2e::Fault;
using platform::testing::awaitTask;

namespace {

// True when `widget` is the one its stacks show, all the way up to `page` (hidden tabs and stack
// pages do not count, whatever their own visibility).
bool showsWithin(const QWidget* widget, const QWidget* page) {
  if (!widget) return false;
  for (const QWidget* w = widget; w && w != page; w = w->parentWidget()) {
    if (w->isHidden()) return false;
    if (const auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget()); stack && stack->currentWidget() != w)
      return false;
  }
  return true;
}

// Runs `act`, then the event loop until a request for `path` has its answer (or its failure) and the
// page has had a moment to handle it (long answers are read off the window's thread).
bool handledAnAnswerTo(const char* path, const std::function<void()>& act) {
  QObject scope;
  int answers = 0;
  QObject::connect(&platform::networkAccessManager(), &QNetworkAccessManager::finished, &scope,
                   [&](QNetworkReply* reply) { answers += reply->url().path() == QLatin1String(path); });
  act();
  if (!e2e::waitUntil([&] { return answers >= 1; })) return false;
  QTest::qWait(200);
  return true;
}

QAbstractButton* namedButton(QWidget* page, const char* name) {
  auto* button = page->findChild<QAbstractButton*>(QString::fromLatin1(name));
  return showsWithin(button, page) ? button : nullptr;
}

// A page as these tests drive it: the request its data comes from, how it is opened (signed in), and
// what it shows.
struct PageUnderTest {
  const char* name;
  const char* method;
  const char* path;  // the request path the lie is put on, as the proxy sees it
  std::function<QWidget*(ProviderContainer&, qint64 stockId)> open;
  std::function<bool(QWidget*)> showsData;
  std::function<QAbstractButton*(QWidget*)> retry;    // the failure's "Retry", while it shows
  std::function<QAbstractButton*(QWidget*)> refresh;  // none: the page has no refresh that keeps its data
};

StockNavigation nowhere() { return {[] {}, [](const QString&) {}, [](const QString&) {}}; }

PosPage* openPos(ProviderContainer& container, UIPos::Tab tab) {
  auto* page = new PosPage(container, [] {}, [](qint64) {});
  page->screen()->setCurrentTab(tab);
  return page;
}

const PageUnderTest kDashboard{
    "Dashboard", "GET", "/api/orders/analytics",
    [](ProviderContainer& c, qint64) { return new DashboardPage(c, [](const QString&) {}); },
    [](QWidget* page) { return static_cast<DashboardPage*>(page)->screen()->inputs().analytics.has_value(); },
    // The wide dashboard's failure is its refresh in red with no progress: the figures stay empty.
    [](QWidget* page) -> QAbstractButton* {
      UIMainDashboard* screen = static_cast<DashboardPage*>(page)->screen();
      const bool failed = screen->inputs().isError && !screen->desktop()->showsProgress();
      return failed && showsWithin(screen->desktop()->refreshButton(), page) ? screen->desktop()->refreshButton()
                                                                              : nullptr;
    },
    {}};

const PageUnderTest kStockList{
    "StockList", "GET", "/api/stock",
    [](ProviderContainer& c, qint64) { return new ManageStockPage(c, nowhere()); },
    [](QWidget* page) { return showsWithin(static_cast<ManageStockPage*>(page)->screen()->list(), page); },
    [](QWidget* page) { return namedButton(page, "RetryStock"); },
    [](QWidget* page) { return namedButton(page, "RefreshStock"); }};

const PageUnderTest kStockDetail{
    "StockDetail", "GET", "/api/stock",
    [](ProviderContainer& c, qint64 stockId) { return new StockDetailPage(c, stockId, nowhere()); },
    [](QWidget* page) { return static_cast<StockDetailPage*>(page)->screen() != nullptr; },
    [](QWidget* page) { return namedButton(page, "RetryStock"); },
    {}};

const PageUnderTest kAddStock{
    "AddStock", "GET", "/api/products/all",
    [](ProviderContainer& c, qint64) { return new AddStockPage(c, nowhere()); },
    [](QWidget* page) { return static_cast<AddStockPage*>(page)->screen() != nullptr; },
    [](QWidget* page) { return namedButton(page, "RetryProducts"); },
    {}};

const PageUnderTest kPosProducts{
    "PosProducts", "GET", "/api/stock",
    [](ProviderContainer& c, qint64) { return openPos(c, UIPos::products); },
    [](QWidget* page) { return showsWithin(static_cast<PosPage*>(page)->products(), page); },
    [](QWidget* page) { return namedButton(page, "RetryStock"); },
    {}};

const PageUnderTest kSalesHistory{
    "SalesHistory", "GET", "/api/pos",
    [](ProviderContainer& c, qint64) { return openPos(c, UIPos::history); },
    [](QWidget* page) { return showsWithin(static_cast<PosPage*>(page)->history()->list(), page); },
    [](QWidget* page) { return namedButton(page, "RetrySales"); },
    [](QWidget* page) { return namedButton(page, "PosHistoryRefresh"); }};

const PageUnderTest kBranches{
    "Branches", "GET", "/api/branch/all",
    [](ProviderContainer& c, qint64) { return new SwitchBranch(c); },
    [](QWidget* page) { return page->findChild<UISwitchBranch*>()->tiles().size() == 2; },
    [](QWidget* page) { return namedButton(page, "BranchesRetry"); },
    {}};

const PageUnderTest kDistributors{
    "Distributors", "GET", "/api/users/distributors",
    [](ProviderContainer& c, qint64) { return new BuyPage(c, nowhere(), [] { return static_cast<QWidget*>(nullptr); }); },
    [](QWidget* page) { return showsWithin(static_cast<BuyPage*>(page)->screen(), page); },
    [](QWidget* page) { return namedButton(page, "RetryDistributors"); },
    {}};

// The spoiled answers a page must survive with "Retry".
constexpr Fault kFailingFaults[] = {
    Fault::cutWithMatchingLength, Fault::cutAndClose,    Fault::numbersAsText,          Fault::objectsForArrays,
    Fault::nullForObjects,        Fault::hugeArray,      Fault::reset,                  Fault::serverErrorWithMessage,
    Fault::serverErrorBare,       Fault::tooManyWithMessage, Fault::tooManyBare,
};

struct PageFault {
  const PageUnderTest* page;
  Fault fault;
};

std::vector<PageFault> casesOf(std::initializer_list<const PageUnderTest*> pages, std::initializer_list<Fault> faults) {
  std::vector<PageFault> cases;
  for (const PageUnderTest* page : pages)
    for (Fault fault : faults) cases.push_back({page, fault});
  return cases;
}

// Every lie on the two ways pages read answers (a whole JSON value; a long list converted as it is
// read); the other pages read theirs the same ways, so one lie of each kind (no connection, a status
// that is no answer, an answer that does not convert) shows their own failure and Retry work.
std::vector<PageFault> fetchFailureCases() {
  std::vector<PageFault> cases;
  for (const PageUnderTest* page : {&kDashboard, &kStockList})
    for (Fault fault : kFailingFaults) cases.push_back({page, fault});
  for (const PageFault& c : casesOf({&kStockDetail, &kAddStock, &kPosProducts, &kBranches, &kDistributors},
                                    {Fault::reset, Fault::tooManyWithMessage, Fault::nullForObjects}))
    cases.push_back(c);
  // The history is slow to load whole: two lies.
  for (const PageFault& c : casesOf({&kSalesHistory}, {Fault::cutAndClose, Fault::objectsForArrays})) cases.push_back(c);
  return cases;
}

// The history refreshes the same way the stock list does, only slower: one lie.
std::vector<PageFault> refreshFailureCases() {
  std::vector<PageFault> cases = casesOf({&kStockList}, {Fault::cutAndClose, Fault::nullForObjects, Fault::reset,
                                                         Fault::serverErrorWithMessage, Fault::hugeArray});
  cases.push_back({&kSalesHistory, Fault::reset});
  return cases;
}

std::string caseName(const ::testing::TestParamInfo<PageFault>& info) {
  return std::string(info.param.page->name) + "_" + std::string(e2e::faultName(info.param.fault));
}

// Signed in as the owner (the truth is told for that), with a window to open pages in.
class LyingServerPageFixture : public e2e::EndToEndTest {
 protected:
  void SetUp() override {
    EndToEndTest::SetUp();
    if (HasFatalFailure()) return;
    awaitTask(container().read(authenticationServiceProvider)->newLogin("owner@uzima.example",
                                                                         e2e::server().demoPassword()));
    stockId_ = firstStockLineId();
  }

  QWidget* openPage(const PageUnderTest& page) {
    window_.resize(1200, 760);
    QWidget* shown = page.open(container(), stockId_);
    shown->setParent(&window_);
    shown->resize(window_.size());
    window_.show();
    shown->show();
    return shown;
  }

  QWidget window_;
  qint64 stockId_ = 0;  // a line of the owner's branch, for the detail page
};

class LyingServerPage : public LyingServerPageFixture, public ::testing::WithParamInterface<PageFault> {
 protected:
  const PageUnderTest& page() const { return *GetParam().page; }
  QWidget* open() { return openPage(page()); }
  void lie() { e2e::proxy().lie(GetParam().fault, page().path, page().method); }
};

// A spoiled first answer: the failure with "Retry" (never a spinner for good, never data made up),
// then the page itself once the server tells the truth and "Retry" is pressed.
class PageFailsWithRetry : public LyingServerPage {};

TEST_P(PageFailsWithRetry, ThenLoadsOnRetry) {
  lie();
  QWidget* shown = open();
  ASSERT_TRUE(e2e::waitUntil([&] { return page().retry(shown) != nullptr; }))
      << "no Retry after the lie; lies told: " << e2e::proxy().liesTold() << ", shows data: " << page().showsData(shown);
  EXPECT_GE(e2e::proxy().liesTold(), 1);
  EXPECT_FALSE(page().showsData(shown));

  e2e::proxy().tellTheTruth();
  page().retry(shown)->click();
  ASSERT_TRUE(e2e::waitUntil([&] { return page().showsData(shown); }));
  EXPECT_EQ(page().retry(shown), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryPage, PageFailsWithRetry, ::testing::ValuesIn(fetchFailureCases()), caseName);

// A page showing its data keeps it when a refresh gets a spoiled answer, rather than trading it for the
// failure page.
class PageKeepsItsDataOnAFailedRefresh : public LyingServerPage {};

TEST_P(PageKeepsItsDataOnAFailedRefresh, WithoutAFailurePage) {
  QWidget* shown = open();
  ASSERT_TRUE(e2e::waitUntil([&] { return page().showsData(shown); }));
  lie();
  ASSERT_TRUE(handledAnAnswerTo(page().path, [&] { page().refresh(shown)->click(); }));
  EXPECT_TRUE(page().showsData(shown));
  EXPECT_EQ(page().retry(shown), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryRefreshingPage, PageKeepsItsDataOnAFailedRefresh,
                         ::testing::ValuesIn(refreshFailureCases()),
                         caseName);

// A sale opened from the history stays open, showing the same sale, through a refresh that failed.
TEST_F(LyingServerPageFixture, ASaleDetailStaysOpenThroughAFailedRefresh) {
  auto* shown = static_cast<PosPage*>(openPage(kSalesHistory));
  ASSERT_TRUE(e2e::waitUntil([&] { return kSalesHistory.showsData(shown); }));
  shown->history()->openSale(1);  // the newest sale, under its day
  const auto detail = [&] {
    auto* open = window_.findChild<UIPosOrderDetail*>();
    return open && open->isVisible() ? open : nullptr;
  };
  ASSERT_NE(detail(), nullptr);
  const UIPosOrderDetail* before = detail();

  e2e::proxy().lie(Fault::reset, kSalesHistory.path, kSalesHistory.method);
  ASSERT_TRUE(handledAnAnswerTo(kSalesHistory.path, [&] { kSalesHistory.refresh(shown)->click(); }));
  EXPECT_EQ(detail(), before);
  EXPECT_TRUE(kSalesHistory.showsData(shown));
}

// While the answer trickles in the page shows it is loading and the window keeps turning: its timers
// fire, so it repaints and takes input. Then the whole answer lands and the page shows it.
class PageStaysResponsiveWhileTheAnswerTrickles : public LyingServerPage {};

TEST_P(PageStaysResponsiveWhileTheAnswerTrickles, ThenShowsIt) {
  lie();
  WindowPulse pulse;
  QWidget* shown = open();
  ASSERT_TRUE(e2e::waitUntil([&] { return e2e::proxy().liesTold() >= 1; }));
  const int beatsAtStart = pulse.beats();
  pulse.restartGaps();
  QTest::qWait(1000);  // half the trickle
  EXPECT_FALSE(page().showsData(shown));
  EXPECT_EQ(page().retry(shown), nullptr);
  // Generous: a 20 ms timer beats about 50 times in that second; a stalled window not at all.
  EXPECT_GE(pulse.beats() - beatsAtStart, 10);
  EXPECT_TRUE(e2e::waitUntil([&] { return page().showsData(shown); }));
  EXPECT_LT(pulse.longestGapMs(), 1000) << "the window stalled while the answer trickled";
}

INSTANTIATE_TEST_SUITE_P(EveryPage, PageStaysResponsiveWhileTheAnswerTrickles,
                         ::testing::ValuesIn(casesOf({&kDashboard, &kPosProducts, &kAddStock, &kBranches},
                                                     {Fault::trickle})),
                         caseName);

// The next start signs in silently with the stored user. When that answer is spoiled the shell keeps
// the stored names, says why above the page and offers "Retry", which signs in at once once the server
// tells the truth.
class ShellWaitingForTheSession : public e2e::EndToEndTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(ShellWaitingForTheSession, OffersRetryThenSignsIn) {
  awaitTask(container().read(authenticationServiceProvider)->newLogin("owner@uzima.example",
                                                                       e2e::server().demoPassword()));
  e2e::proxy().lie(GetParam(), "/api/auth/login", "POST");
  restart();

  QWidget window;
  window.resize(1200, 760);
  auto* layout = new QVBoxLayout(&window);
  auto* host = new AppRouterHost(container(), &window);
  layout->addWidget(host);
  window.show();
  const auto bar = [&]() -> FailureBar* {
    auto* shown = window.findChild<FailureBar*>();
    return shown && shown->isVisibleTo(&window) ? shown : nullptr;
  };
  ASSERT_TRUE(e2e::waitUntil([&] { return bar() != nullptr; })) << "lies told: " << e2e::proxy().liesTold();
  EXPECT_FALSE(bar()->text()->text().isEmpty());
  EXPECT_EQ(host->router()->location(), "/");  // not sent to the sign-in screen

  e2e::proxy().tellTheTruth();
  bar()->retryButton()->click();
  ASSERT_TRUE(e2e::waitUntil([&] { return container().read(authenticationServiceProvider)->state().hasData(); }));
  EXPECT_TRUE(e2e::waitUntil([&] { return bar() == nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(SpoiledSilentSignIn, ShellWaitingForTheSession,
                         ::testing::Values(Fault::reset, Fault::nullForObjects, Fault::serverErrorBare,
                                           Fault::tooManyWithMessage),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(e2e::faultName(info.param)); });

}  // namespace

// The navigation shell against the real backend: after sign-in it names the business and branch, and
// choosing another branch renames it and moves the next requests to that branch.

#include "app/modules/app/service/branch_notifier.h"
#include "app/modules/app/view/app_page.h"
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/authentication/service/session_service.h"
#include "app/router/app_router_host.h"
#include "platform/router/router.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/sreens/auth_ui/sign_in_section.h"
#include "app_ui/src/sreens/root_ui/business_box.h"
#include "app_ui/src/sreens/root_ui/ui_root_app.h"
#include "app_ui/src/sreens/root_ui/ui_switch_branch.h"
#include "e2e_fixture.h"
#include "platform/launch.h"
#include "platform/lifetime.h"
#include "platform/testing/await_task.h"

#include <QTest>
#include <QVBoxLayout>

namespace {

// A branch-scoped fetch, made the way every business service makes it.
class StockProbe : public Notifier<AsyncValue<Json>>, public SessionService {
 public:
  StockProbe(Ref ref, std::optional<AuthData> session) : SessionService(std::move(ref), std::move(session)) {
    // Without a session there is no token to send, so nothing is fetched and the state stays as it
    // began.
    if (hasSession()) platform::launch(init(), "stock probe");
  }

 private:
  QCoro::Task<> init() {
    // Taken before the request, since the probe may be destroyed while the answer is on its way;
    // the check after co_await keeps setState from touching a dead object.
    auto self = platform::alive(this);
    const QString path = QStringLiteral("/stock");
    const Json answer = co_await api.get(path, token());
    if (self) setState(AsyncValue<Json>::data(answer));
  }
};

// The session is watched, not just read, so a branch switch leads to a probe that fetches with the
// new session.
const Provider<StockProbe> stockProbeProvider{
    "stockProbeProvider", [](Ref& ref) { return std::make_shared<StockProbe>(ref, watchSession(ref)); }};

class ShellEndToEnd : public e2e::EndToEndTest {};

TEST_F(ShellEndToEnd, SignInShowsTheShellAndABranchSwitchMovesItToTheOtherBranch) {
  QWidget window;
  window.resize(1200, 760);
  auto* layout = new QVBoxLayout(&window);
  auto* host = new AppRouterHost(container(), &window);
  layout->addWidget(host);
  window.show();
  ASSERT_EQ(host->router()->location(), "/login");

  // Signed in the way a person does it: typing into the form and pressing "Log in".
  SignInSection* form = window.findChild<SignInSection*>();
  ASSERT_NE(form, nullptr);
  QTest::keyClicks(form->emailField()->lineEdit(), QStringLiteral("owner@uzima.example"));
  QTest::keyClicks(form->passwordField()->lineEdit(), e2e::server().demoPassword());
  QTest::mouseClick(form->logInButton(), Qt::LeftButton);
  ASSERT_TRUE(e2e::waitUntil([&] { return host->router()->location() == "/"; }));
  QWidget* top = host->router()->currentPage();
  AppPage* page = nullptr;
  // The router's current page may be a widget nested inside the shell, so the search climbs from
  // it through its parents until it meets the AppPage.
  for (QWidget* w = top; w && !page; w = w->parentWidget()) page = qobject_cast<AppPage*>(w);
  ASSERT_NE(page, nullptr);
  BusinessBox* box = page->shell()->businessBox();
  EXPECT_EQ(box->businessName(), "Uzima Pharmacy");
  EXPECT_EQ(box->branchName(), "Main");

  QObject watcher;
  // The callback is empty because the test polls the probe's state itself.
  container().watch(stockProbeProvider, &watcher, [] {});
  ASSERT_TRUE(e2e::waitUntil([&] { return container().read(stockProbeProvider)->state().hasData(); }));
  const qint64 mainId = container().read(authenticationServiceProvider)->state().dataOrNull()->branch.id;
  // The branch id and the stock are copied out now, because the switch below replaces the session
  // they come from.
  const Json mainStock = *container().read(stockProbeProvider)->state().dataOrNull();
  ASSERT_FALSE(mainStock.empty());
  EXPECT_EQ(mainStock.at(0).at("branch").at("id"), mainId);

  page->shell()->openSwitchBranch();
  UISwitchBranch* switcher = nullptr;
  // The panel and its tiles appear some time after the call, so the lookup is repeated on each
  // try; `switcher` is set from inside the lambda and used after it.
  ASSERT_TRUE(e2e::waitUntil([&] {
    switcher = window.findChild<UISwitchBranch*>();
    return switcher && switcher->tiles().size() == 2;
  }));
  // The branch in use comes first and is marked; Uzima's other branch is the second tile, the one
  // clicked below.
  EXPECT_TRUE(switcher->tiles()[0]->isSelected());
  EXPECT_EQ(switcher->tiles()[1]->text(), "Westlands");
  QTest::mouseClick(switcher->tiles()[1], Qt::LeftButton);

  // There is no wait between the click and this check: the shell must take the new name while the
  // click is being handled.
  EXPECT_EQ(box->branchName(), "Westlands");
  EXPECT_EQ(box->businessName(), "Uzima Pharmacy");
  ASSERT_TRUE(e2e::waitUntil([&] {
    // A closed dialog may remain a child of the window for a while, so the test asks whether any
    // is visible, not whether any exists.
    for (auto* dialog : window.findChildren<ADialog*>())
      if (dialog->isVisible()) return false;
    return true;
  }));

  const qint64 westlandsId = container().read(authenticationServiceProvider)->state().dataOrNull()->branch.id;
  ASSERT_NE(westlandsId, mainId);
  // The provider is read afresh on each try, because the probe that served the first branch may
  // have been replaced.
  ASSERT_TRUE(e2e::waitUntil([&] { return container().read(stockProbeProvider)->state().hasData(); }));
  const Json westlandsStock = *container().read(stockProbeProvider)->state().dataOrNull();
  // An empty list would let the loop below pass without checking anything. Every line is compared
  // here, since a single one from the first branch would mean the request went to the wrong place.
  ASSERT_FALSE(westlandsStock.empty());
  for (const Json& line : westlandsStock) EXPECT_EQ(line.at("branch").at("id"), westlandsId);
}

}  // namespace

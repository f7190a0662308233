// An installation the backend no longer accepts: every signed-in location shows the update screen,
// whose "Update" opens the marketing site.

#include "app/modules/app/view/update_page.h"
#include "app/router/app_router.h"
#include "app_ui/src/sreens/update_screen/ui_update_page.h"
#include "session_fixture.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace session_testing;

namespace {

// QDesktopServices calls its handler by slot name, so this needs Q_OBJECT and a public slot. Being
// declared in a .cpp, it also needs the .moc include at the end.
class BrowserRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened << url; }
};

class UpdatePageTest : public SessionTest {};

TEST_F(UpdatePageTest, AMinimumAboveTheBuildKeepsEverySignedInRouteOnTheUpdateScreen) {
  // The session is stored before auth() is first called, so the silent sign-in has one to find.
  storeSession();
  auto silentSignIn = auth();
  http->respondLast(200, bytes(signInAnswer([](Json& a) { a["appProperties"]["min_android_version"] = "26"; })));
  platform::testing::drainEvents();

  auto router = container().read(appRouterProvider);
  router->widget();
  for (const char* location : {"/", "/stocks", "/settings", "/login", "/notifications"}) {
    router->go(location);
    // Pages left by the previous navigation are deleted now, before the current one is searched.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(router->location(), "/update") << location;
    QWidget* page = router->currentPage();
    ASSERT_NE(page, nullptr) << location;
    // The router may return the page itself or a wrapper around it.
    EXPECT_TRUE(qobject_cast<UpdatePage*>(page) || page->findChild<UpdatePage*>()) << location;
  }

  auto* screen = router->currentPage()->findChild<UIUpdatePage*>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->findChild<QLabel*>("UpdateSupportEmail")->text(), AppConfig::instance().supportEmail);
  EXPECT_EQ(screen->findChild<QLabel*>("UpdateSupportPhone")->text(), AppConfig::instance().supportPhone);
  BrowserRecorder browser;
  // Both schemes are caught, so no real browser starts whichever one the site uses. The handlers
  // are removed before the assertion below, whose early return would otherwise leave them pointing
  // at a destroyed local.
  QDesktopServices::setUrlHandler("http", &browser, "open");
  QDesktopServices::setUrlHandler("https", &browser, "open");
  QTest::mouseClick(screen->findChild<QPushButton*>("UpdateButton"), Qt::LeftButton);
  QDesktopServices::unsetUrlHandler("http");
  QDesktopServices::unsetUrlHandler("https");
  ASSERT_EQ(browser.opened.size(), 1);
  EXPECT_EQ(browser.opened[0].toString(QUrl::StripTrailingSlash), AppConfig::instance().marketingSite);
}

}  // namespace

#include "update_page_test.moc"

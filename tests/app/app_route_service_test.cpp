/*
 * Checks where AppRouteService sends a location, given the stored user and the update flag. An
 * empty result means stay; otherwise it is the place to go instead. The service keeps its own copy
 * of the user, so a change in storage counts once refreshUser() has run.
 */
#include "app/router/app_route_service.h"
#include "configuration/src/environment.h"
#include "session_fixture.h"

using namespace session_testing;

namespace {

class AppRouteServiceTest : public SessionTest {
 protected:
  std::shared_ptr<AppRouteService> routes() { return container().read(appRouteService); }
};

TEST_F(AppRouteServiceTest, RedirectsFollowTheStoredUserAndTheUpdateFlag) {
  const QString origin = AppConfig::instance().webOriginRoot;
  struct Case {
    QString location;
    std::optional<QString> signedOut, signedIn, outdated;
  };
  // /update gives no redirect once outdated, or it would lead to itself for ever. The web origin
  // goes to "/" in all three states.
  const Case cases[] = {
      {"/stocks", "/login", std::nullopt, "/update"},
      {"/", "/login", std::nullopt, "/update"},
      {"/login", std::nullopt, std::nullopt, "/update"},
      {"/login/code/a@b.example", std::nullopt, std::nullopt, "/update"},
      {"/update", "/login", std::nullopt, std::nullopt},
      {origin, "/", "/", "/"},
  };
  auto service = routes();
  for (const auto& c : cases) EXPECT_EQ(service->handleRedirect(c.location), c.signedOut) << c.location.toStdString();

  storeSession();
  service->refreshUser();
  for (const auto& c : cases) EXPECT_EQ(service->handleRedirect(c.location), c.signedIn) << c.location.toStdString();

  // Set while still signed in, so the last column shows the flag outranking a stored user.
  service->setNeedUpdate();
  for (const auto& c : cases) EXPECT_EQ(service->handleRedirect(c.location), c.outdated) << c.location.toStdString();
}

TEST_F(AppRouteServiceTest, ReadsTheStoredUserAndNotifiesOnEveryChange) {
  storeSession();
  auto service = routes();
  ASSERT_TRUE(service->user().has_value());
  EXPECT_EQ(service->user()->email, kEmail);
  EXPECT_FALSE(service->needUpdate());

  int notices = 0;
  QObject::connect(service.get(), &NotifierBase::changed, [&] { ++notices; });
  platform::testing::awaitTask(store().deleteUser());
  EXPECT_TRUE(service->user().has_value());  // only refreshUser re-reads
  service->refreshUser();
  EXPECT_EQ(service->user(), std::nullopt);
  service->setNeedUpdate();
  EXPECT_TRUE(service->needUpdate());
  // One notice from refreshUser() and one from setNeedUpdate(); deleting the stored user gave
  // none.
  EXPECT_EQ(notices, 2);
}

}  // namespace

/*
 * Runs the analytics service through a session start, a property, an event and a reset, and
 * expects it to stay loading, announce no change and send no request.
 */
#include "app/modules/app/service/mixpanel_notifier.h"
#include "session_fixture.h"

using namespace session_testing;

namespace {

using MixpanelNotifierTest = SessionTest;

TEST_F(MixpanelNotifierTest, NoClientIsEverCreatedAndNothingIsSent) {
  auto analytics = container().read(mixpanelServiceProvider);
  int changes = 0;
  QObject::connect(analytics.get(), &NotifierBase::changed, [&] { ++changes; });
  // Runs after connecting, so late changes are counted too.
  platform::testing::drainEvents();

  analytics->sessionStarted(AuthData{});
  analytics->setUserProperty("email", kEmail);
  analytics->track("Sale", {{"total", 120.0}});
  analytics->resetMixpanel();

  EXPECT_TRUE(analytics->state().isLoading());
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(http->requests().isEmpty());
}

}  // namespace

// The session against the real backend: sign-in, the silent sign-in of the next start, a password
// reset that retires the stored password, and an edit that refreshes the session.

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/router/app_route_service.h"
#include "e2e_fixture.h"
#include "platform/testing/await_task.h"

#include <QRegularExpression>

using platform::testing::awaitTask;

namespace {

class SessionEndToEnd : public e2e::EndToEndTest {
 protected:
  // Read from the container at each call and not kept in the fixture, because tests call restart()
  // midway and need the notifier of the new start.
  std::shared_ptr<AuthenticationNotifier> auth() { return container().read(authenticationServiceProvider); }
  std::shared_ptr<AppRouteService> routes() { return container().read(appRouteService); }

  // The code of the newest reset mail to `email` among the first `count` mails onwards ("" before it
  // has come): other tests of the run reset other accounts' passwords.
  static QString resetCodeAfter(qsizetype count, const QString& email) {
    const QStringList mails = e2e::server().outbox();
    static const QRegularExpression code(QStringLiteral("code is ([0-9]{6})"));
    // Walks from the newest mail back to index `count`: with 5 mails and a count of 3 it looks at
    // 4, then 3. The first mail to the address decides, and one without a code gives an empty
    // string.
    for (qsizetype i = mails.size() - 1; i >= count; --i)
      if (mails[i].contains(email)) return code.match(mails[i]).captured(1);
    return {};
  }
};

TEST_F(SessionEndToEnd, SignInThenTheNextStartSignsInSilently) {
  awaitTask(auth()->newLogin("owner@uzima.example", e2e::server().demoPassword()));
  ASSERT_TRUE(auth()->state().hasData());
  // A copy, because it is compared with the session that follows the restart.
  const AuthData first = *auth()->state().dataOrNull();
  EXPECT_EQ(first.user.firstName, "Amina");
  EXPECT_EQ(first.userSettings.roles, QStringList{"ALL"});
  ASSERT_TRUE(first.branch.business.has_value());
  EXPECT_EQ(first.branch.business->type, "PHARMACY");
  EXPECT_FALSE(first.tokenData.accessToken.isEmpty());
  EXPECT_EQ(routes()->user(), first.user);

  restart();
  auto notifier = auth();
  // Reading the notifier is enough to begin the silent sign-in; no login is called here, and the
  // state is loading until the server answers.
  EXPECT_TRUE(notifier->state().isLoading());
  ASSERT_TRUE(e2e::waitUntil([&] { return notifier->state().hasData(); }));
  const AuthData again = *notifier->state().dataOrNull();
  EXPECT_EQ(again.user, first.user);
  EXPECT_EQ(again.branch.id, first.branch.id);
  // A different token shows that the silent start signed in again with the server and did not just
  // bring back the stored session.
  EXPECT_NE(again.tokenData.accessToken, first.tokenData.accessToken);
  EXPECT_FALSE(routes()->needUpdate());
}

TEST_F(SessionEndToEnd, APasswordResetSignsTheOldStoredSessionOutAtTheNextStart) {
  const QString email = QStringLiteral("cashier@uzima.example");
  // The space and the signs "&", "=", "+" and "%" all have a meaning in form encoding, so a
  // password sent without proper escaping would reach the server changed.
  const QString newPassword = QStringLiteral("Fresh&start=2024 +%");
  awaitTask(auth()->newLogin(email, e2e::server().demoPassword()));
  ASSERT_TRUE(store().user().has_value());

  // Counted before the reset is asked for, so that a code from an earlier mail to the same address
  // is not taken for the new one.
  const qsizetype mailsBefore = e2e::server().outbox().size();
  awaitTask(auth()->startPasswordReset(email));
  // The mail is written after the answer.
  e2e::waitUntil([&] { return !resetCodeAfter(mailsBefore, email).isEmpty(); });
  const QString code = resetCodeAfter(mailsBefore, email);
  // The wait above does not fail the test itself; a mail that never came shows up here as an empty
  // code, with the whole outbox printed.
  ASSERT_EQ(code.size(), 6) << e2e::server().outbox().join("\n").toStdString();
  awaitTask(auth()->verifyOtpPassReset(code));
  awaitTask(auth()->confirmNewPassword(code, newPassword));

  restart();
  QObject page;
  int routeNotices = 0;
  // The watch is set before auth() is first read after the restart, so the notice that follows the
  // refused silent sign-in cannot be missed. At this point the route service still holds the
  // stored user.
  container().watch(appRouteService, &page, [&] { ++routeNotices; });
  ASSERT_TRUE(routes()->user().has_value());
  auto notifier = auth();
  ASSERT_TRUE(e2e::waitUntil([&] { return routeNotices > 0; }));
  EXPECT_EQ(store().user(), std::nullopt);
  EXPECT_EQ(store().branch(), std::nullopt);
  EXPECT_EQ(routes()->user(), std::nullopt);
  // A refused silent sign-in leaves the state loading, not failed, and the same notifier can still
  // take a new login.
  EXPECT_TRUE(notifier->state().isLoading());

  // The new password arrived intact, "&", "=", "+" and "%" included.
  awaitTask(notifier->newLogin(email, newPassword));
  EXPECT_TRUE(notifier->state().hasData());
}

TEST_F(SessionEndToEnd, AProfileEditRefreshesTheSessionValue) {
  awaitTask(auth()->newLogin("manager@uzima.example", e2e::server().demoPassword()));
  ASSERT_TRUE(auth()->state().hasData());
  int changes = 0;
  // Connected after the sign-in, so only changes made by the edit are counted.
  QObject::connect(auth().get(), &NotifierBase::changed, [&] { ++changes; });

  awaitTask(auth()->updateUserProfile("Brian", "Kamau-Ndege", "0711222333"));
  ASSERT_TRUE(auth()->state().hasData());
  // A reference into the notifier's state, not a copy; a step added below that changes the session
  // again would need to read it anew.
  const SelvarinexUser& user = auth()->state().dataOrNull()->user;
  EXPECT_EQ(user.lastName, "Kamau-Ndege");
  EXPECT_EQ(user.phone, "0711222333");
  EXPECT_EQ(store().user()->lastName, "Kamau-Ndege");
  // The edit must publish the new session in a single change, with no loading state in between.
  EXPECT_EQ(changes, 1);
}

TEST_F(SessionEndToEnd, AWrongPasswordIsRefusedAsUnauthorised) {
  EXPECT_THROW(awaitTask(auth()->newLogin("owner@baraka.example", "not-the-password")), UnauthorisedException);
  // A refused login leaves the notifier as it was before anyone signed in, and nothing reaches the
  // store.
  EXPECT_TRUE(auth()->state().isLoading());
  EXPECT_EQ(store().user(), std::nullopt);
}

}  // namespace

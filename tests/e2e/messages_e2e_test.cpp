// Messages, feedback and signing out against the real backend, in the window: a distributor accepts an
// order and the pharmacy reads it under "Notifications"; the pharmacy sends feedback with a picture of
// the window and the operator's listing shows it; the owner signs out and lands on the sign-in screen.

#include "app/modules/app/view/notifications_page.h"
#include "app_ui/src/sreens/root_ui/ui_notifications.h"
#include "app_ui/src/sreens/settings_ui/feedback_prompt.h"
#include "platform/router/router.h"
#include "platform/testing/await_task.h"
#include "server_process.h"
#include "window_fixture.h"

#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>

using platform::testing::awaitTask;

namespace {

// Besides signing in, this address is what the last test looks for in the operator's listing, to
// tie the feedback to its sender.
const QString kPharmacy = QStringLiteral("owner@uzima.example");
const QString kDistributor = QStringLiteral("owner@medisource.example");

class MessagesEndToEnd : public e2e::WindowEndToEndTest {
 protected:
  // Reads the session on each call, so after another signInAs the requests go out as the new
  // account.
  QString token() { return session().tokenData.accessToken; }
};

TEST_F(MessagesEndToEnd, ThePharmacyReadsThatItsOrderWasAccepted) {
  signInAs(kDistributor);
  // Zero stands for "none found". The loop does not stop at a match, so with several waiting
  // orders the last one listed is accepted.
  qint64 orderId = 0;
  for (const Json& order : awaitTask(api().get(QStringLiteral("/orders"), token())))
    if (order["order_status"] == "PENDING" && order["ordered_by"]["name"] == "Uzima Pharmacy")
      orderId = order["id"].get<qint64>();
  ASSERT_NE(orderId, 0) << "no waiting order from Uzima";
  awaitTask(api().put(QStringLiteral("/orders/%1").arg(orderId), Json{{"order_status", "ACCEPTED"}}, token()));

  signInAs(kPharmacy);
  router()->go(QStringLiteral("/notifications"));
  NotificationsPage* page = nullptr;
  // The pointer is looked up again on each poll and stays null until the page exists; the && keeps
  // isVisible() from being called on null.
  ASSERT_TRUE(e2e::waitUntil([&] { return (page = window_.findChild<NotificationsPage*>()) && page->isVisible(); }));
  const QString title = QStringLiteral("Order #%1 accepted").arg(orderId);
  bool listed = false;
  // The page can be visible before its rows arrive, so the model is read afresh each time. The
  // whole text must match: order 12 needs a row reading exactly "Order #12 accepted".
  ASSERT_TRUE(e2e::waitUntil([&] {
    const QAbstractItemModel* model = page->screen()->list()->model();
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->index(row, 0).data().toString() == title) listed = true;
    return listed;
  }));
  e2e::keepPictures(&window_, QStringLiteral("notifications"));
}

TEST_F(MessagesEndToEnd, FeedbackReachesTheOperatorAndSigningOutLeadsToTheSignIn) {
  signInAs(kPharmacy);
  router()->go(QStringLiteral("/settings"));
  click("SettingsEntry_Send Feedback");
  FeedbackPrompt* prompt = nullptr;
  ASSERT_TRUE(e2e::waitUntil([&] { return (prompt = window_.findChild<FeedbackPrompt*>()) && prompt->isVisible(); }));
  const QString text = QStringLiteral("The expiry alert counts a line twice after an edit");
  prompt->textEdit()->setPlainText(text);
  e2e::keepPictures(&window_, QStringLiteral("feedback"));
  click("FeedbackSend");
  // Waiting for the thanks first keeps the listing below from running before the feedback has been
  // sent.
  ASSERT_TRUE(toastSays(QStringLiteral("Thank you for your feedback")));

  QProcess listing;
  // Error output joins the normal output, so a failed check prints both.
  listing.setProcessChannelMode(QProcess::MergedChannels);
  // A second run of the server's binary, as a command on the running server's data directory.
  listing.start(ServerProcess::binary(), {QStringLiteral("feedback"), QStringLiteral("list"), QStringLiteral("--data-dir"),
                                          e2e::server().dataDir()});
  // Also false when the process cannot start; the exit code means something only after this.
  ASSERT_TRUE(listing.waitForFinished(30000));
  const QString printed = QString::fromUtf8(listing.readAll());
  EXPECT_EQ(listing.exitCode(), 0) << printed.toStdString();
  EXPECT_TRUE(printed.contains(text)) << printed.toStdString();
  EXPECT_TRUE(printed.contains(kPharmacy)) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral(".png"))) << printed.toStdString();

  click("SettingsLogOut");
  click("ChoiceYes");
  ASSERT_TRUE(at("/login"));
  // Signing out must also clear the stored user, or the next start would sign in silently with it.
  EXPECT_EQ(store().user(), std::nullopt);
}

}  // namespace

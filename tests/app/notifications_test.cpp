// The business's messages: the request (the messages endpoint, the business id, the token), the page's
// four outcomes, and a refresh that asks again.

#include "app/modules/app/service/notification_notifier.h"
#include "app/modules/app/view/notifications_page.h"
#include "app_ui/src/sreens/root_ui/ui_notifications.h"
#include "configuration/src/environment.h"
#include "session_fixture.h"

#include <QLabel>
#include <QListView>
#include <QTest>
#include <QToolButton>

using namespace session_testing;
using platform::testing::drainEvents;

namespace {

class NotificationsTest : public SessionTest {
 protected:
  // The messages of business 3, the business of the standard sign-in's branch.
  QByteArray address() const { return (AppConfig::instance().messagesBaseUrl + "3").toUtf8(); }
  // Searches from the newest request back, so after a refresh it finds the new one; the index fits
  // both requests() and respond(), and -1 means none is waiting. The whole URL is compared because
  // messages have a base address of their own.
  int pending() const {
    for (int i = int(http->requests().size()) - 1; i >= 0; --i)
      if (http->isPending(i) && http->requests()[i].url.toString().toUtf8() == address()) return i;
    return -1;
  }
  // Call after signIn(), since the request takes its business and token from the session; draining
  // lets it go out.
  NotificationsPage* open() {
    auto* page = new NotificationsPage(container(), [] {}, &host);
    host.resize(600, 700);
    page->resize(host.size());
    host.show();
    drainEvents();
    return page;
  }
  QWidget host;
};

TEST_F(NotificationsTest, AsksTheMessagesOfTheSessionsBusinessWithItsToken) {
  signIn();
  NotificationsPage* page = open();
  const int i = pending();
  ASSERT_GE(i, 0);
  EXPECT_EQ(http->requests()[i].method, "GET");
  EXPECT_EQ(http->requests()[i].header("Authorization"), "Bearer tok-1");
  // Unanswered so far, so the page still shows its loading box.
  EXPECT_EQ(page->screen()->shown()->objectName(), "NotificationsLoading");
}

TEST_F(NotificationsTest, ShowsTheListTheEmptyBoxOrTheFailure) {
  struct Case {
    const char* name;
    int status;
    const char* body;
    const char* shown;
  };
  // read may be missing and body may be null, but a message without its text or with an id of the
  // wrong type turns the whole 200 answer into a failure.
  const Case cases[] = {
      {"a list, read or not alike", 200,
       R"([{"id": 2, "action": "Order #12 accepted", "message": "Medisource Distributors accepted your order of 3 items",
            "read": true}, {"id": 1, "action": "Bid placed", "message": "Pwani bid on Amoxil 500", "body": null}])",
       "NotificationsList"},
      {"none", 200, "[]", "NotificationsEmpty"},
      {"a server failure", 500, R"({"message": "down"})", "NotificationsFailed"},
      {"a message without its text", 200, R"([{"id": 1, "action": "Bid placed"}])", "NotificationsFailed"},
      {"an id given as text", 200, R"([{"id": "1", "action": "Bid placed", "message": "m"}])", "NotificationsFailed"},
  };
  signIn();
  NotificationsPage* page = open();
  // Each later round answers the request that the previous round's refresh sent, so one page moves
  // straight from one outcome to the next.
  for (const Case& c : cases) {
    const int i = pending();
    ASSERT_GE(i, 0) << c.name;
    http->respond(i, c.status, c.body);
    drainEvents();
    EXPECT_EQ(page->screen()->shown()->objectName(), c.shown) << c.name;
    QTest::mouseClick(page->screen()->refreshButton(), Qt::LeftButton);  // a new service asks again
    drainEvents();
  }
  // The last refresh is still unanswered here, but findChild() also finds a label whose box is
  // hidden.
  EXPECT_EQ(page->findChild<QLabel*>("NotificationsFailed")->text(), "We encountered a problem fetching the notifications");
}

TEST_F(NotificationsTest, TheListShowsEachTitleOverItsText) {
  signIn();
  NotificationsPage* page = open();
  http->respond(pending(), 200,
                R"([{"id": 2, "action": "Order #12 accepted", "message": "Medisource Distributors accepted your order"}])");
  drainEvents();
  // With no rows this index is invalid and gives empty texts, so the checks fail instead of
  // crashing.
  const QModelIndex first = page->screen()->list()->model()->index(0, 0);
  EXPECT_EQ(first.data(Qt::DisplayRole).toString(), "Order #12 accepted");
  EXPECT_EQ(first.data(Qt::ToolTipRole).toString(), "Medisource Distributors accepted your order");
}

}  // namespace

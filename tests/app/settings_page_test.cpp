// The settings page over the session: who sees the business entries, where the profile texts come
// from, and the log-out question.

#include "app/modules/sales_outbox/service/sales_outbox_store_provider.h"
#include "app/modules/settings/view/settings_page.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/settings_ui/settings_entry.h"
#include "app_ui/src/sreens/settings_ui/ui_settings_page.h"
#include "session_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace session_testing;
using platform::testing::drainEvents;

namespace {

// Opens the page in a host window and drives it with real mouse clicks. The dialogs are looked up
// under the same host, so a page has to be opened through open() for answerChoice() to find its
// question.
class SettingsPageTest : public SessionTest {
 protected:
  SettingsPage* open() {
    host.resize(900, 800);
    host.show();
    // Navigation is only recorded: a location asked for lands in `pushed` and no router is
    // involved.
    auto* page = new SettingsPage(container(), {.push = [this](const QString& location) { pushed << location; }}, &host);
    page->resize(host.size());
    page->show();
    drainEvents();
    return page;
  }
  QString text(SettingsPage* page, const char* name) { return page->findChild<QLabel*>(name)->text(); }
  void click(QWidget* widget) {
    // A failed ASSERT leaves this helper only; the calling test runs on with the failure recorded.
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
    drainEvents();
  }
  void answerChoice(const char* button) {
    drainEvents();
    // The search goes through all descendants of the host. The last match is used, which matters
    // if a dialog answered earlier is still among them.
    const auto dialogs = host.findChildren<ADialog*>();
    ASSERT_FALSE(dialogs.isEmpty());
    click(dialogs.back()->findChild<QPushButton*>(button));
  }

  // Parent of the opened pages, which it deletes. As a member of the derived fixture it is
  // destroyed before the container the pages were given.
  QWidget host;
  QStringList pushed;
};

TEST_F(SettingsPageTest, TheBusinessEntriesFollowTheRoles) {
  struct Case {
    const char* role;
    bool business;
  };
  for (const Case& c : {Case{"STOCK", false}, Case{"POS", false}, Case{"MANAGE", true}, Case{"ADMIN", true},
                        Case{"ALL", true}}) {
    // Each round signs in anew with a single role in place of the standard "ALL", so the
    // visibility can only follow from that role.
    signIn([&](Json& answer) { answer["roles"] = Json::array({c.role}); });
    SettingsPage* page = open();
    EXPECT_EQ(page->screen()->businessSection()->isVisible(), c.business) << c.role;
    // Removed before the next sign-in, so a page opened for the previous role does not live
    // through the session change.
    delete page;
  }
}

TEST_F(SettingsPageTest, TheEntriesLeadToTheirPages) {
  signIn();
  SettingsPage* page = open();
  EXPECT_EQ(text(page, "SettingsFullName"), "Amina Otieno");
  click(page->screen()->profileCard());
  click(page->screen()->entry("Manage staff"));
  click(page->screen()->entry("Edit business details"));
  // Comparing the whole list checks the order too, and that no click pushed a second location.
  EXPECT_EQ(pushed, (QStringList{"/settings/edit_profile", "/staff", "/settings/edit_business"}));
  EXPECT_FALSE(page->screen()->entry("Send Feedback")->isVisible());  // nowhere to send it from here
}

TEST_F(SettingsPageTest, AMissingPhoneIsTakenFromTheStoredUserOrLeftEmpty) {
  signIn([](Json& answer) { answer["phone"] = ""; });
  EXPECT_EQ(text(open(), "SettingsPhone"), "");

  signIn([](Json& answer) { answer["phone"] = ""; });
  // Signing in writes the user to the store, so the phone is changed afterwards. The session still
  // has an empty phone, which means 0711000000 can only have come from the store.
  SelvarinexUser stored = *store().user();
  stored.phone = QStringLiteral("0711000000");
  ASSERT_TRUE(platform::testing::awaitTask(store().updateUser(stored)));
  EXPECT_EQ(text(open(), "SettingsPhone"), "0711000000");
}

TEST_F(SettingsPageTest, LoggingOutAsksFirstAndNoKeepsTheSession) {
  signIn();
  SettingsPage* page = open();
  click(page->screen()->logOutButton());
  auto* message = host.findChild<QLabel*>("ChoiceMessage");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), "Are you sure you want to log out ?");
  answerChoice("ChoiceNo");
  // The stored user stands for the session here: still present after "No", gone after "Yes".
  EXPECT_TRUE(store().user().has_value());

  click(page->screen()->logOutButton());
  answerChoice("ChoiceYes");
  drainEvents();
  EXPECT_FALSE(store().user().has_value());
}

TEST_F(SettingsPageTest, LoggingOutWithUnsentSalesSaysHowMany) {
  // Added before signIn(), with the user 7 and branch 11 of the standard answer, so they belong to
  // the session that follows. The test answers only the sign-in request, so none of the three is
  // settled and the question counts 3.
  for (const char* id : {"a", "b", "c"}) {  // left by an earlier session of this user and branch
    OutboxSale sale;
    sale.clientSaleId = QString::fromLatin1(id);
    sale.userId = 7;
    sale.branchId = 11;
    sale.soldAt = QDateTime::currentDateTimeUtc();
    sale.body = "{}";
    sale.labels = Json::array();
    container().read(salesOutboxStoreProvider)->add(sale);
  }
  signIn();
  SettingsPage* page = open();
  click(page->screen()->logOutButton());
  auto* message = host.findChild<QLabel*>("ChoiceMessage");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), "3 sales have not been sent. Sign out anyway?");
  answerChoice("ChoiceNo");
  EXPECT_TRUE(store().user().has_value());
}

}  // namespace

/*
 * Walks through a forgotten password, from the e-mail over the code to the new password, driving
 * each page through its own widgets against HTTP answers given by hand. The fixture provides the
 * window that hosts the pages and navigation callbacks that only note where they were sent. A
 * table test runs each step twice, once accepted and once refused, and compares the request, the
 * loading overlay, the toast and the navigation. A second test covers a refused code that stays in
 * its field.
 */
#include "app/modules/authentication/view/password_reset_pages.h"
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/pininput/pin_put.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/sreens/auth_ui/ui_forgot_pass_word.h"
#include "app_ui/src/sreens/auth_ui/ui_new_password.h"
#include "app_ui/src/sreens/auth_ui/ui_pass_otp_verify.h"
#include "session_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <chrono>

using namespace session_testing;
using namespace std::chrono_literals;

namespace {

class PasswordResetPageTest : public SessionTest {
 protected:
  PasswordResetPageTest() {
    window.resize(420, 820);
    window.show();
    // Navigation is noted as text, such as "push /login/new_password/042917", so both the kind of
    // move and its target can be compared.
    navigation.goBack = [this] { visited << "back"; };
    navigation.go = [this](const QString& to) { visited << "go " + to; };
    navigation.push = [this](const QString& to) { visited << "push " + to; };
  }

  template <typename Page>
  Page* open(Page* page) {
    // The window becomes the parent and so owns the page, which lets a test end without deleting
    // it. Deleting the page earlier is fine too, as that takes it off the window.
    page->setParent(&window);
    page->resize(window.size());
    page->show();
    return page;
  }

  std::optional<QString> toast() const {
    // A toast closed earlier stays findable until its deferred deletion has been carried out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = window.findChild<QLabel*>("ToastText");
    if (!text) return std::nullopt;
    return text->text();
  }

  QWidget window;
  StockNavigation navigation;
  QStringList visited;
};

// One row of the table test. `run` builds a new page on each call, since a row is run once for
// success and once for refusal; an empty `successNavigation` means that a success stays on the
// page.
struct Case {
  const char* name;
  // Opens the page and makes its request.
  std::function<QWidget*()> run;
  // Percent-encoded, because it is compared with the encoded URL.
  QByteArray path;
  QString success;
  QStringList successNavigation;
  QString failure;
};

}  // namespace

// Each page's request, what a success leads to, and a refusal's toast with the backend's reason.
TEST_F(PasswordResetPageTest, EachStepSendsItsRequestAndReportsTheOutcome) {
  const Case cases[] = {
      {"e-mail",
       [this] {
         auto* page = open(new ForgotpasswordPage(container(), navigation));
         page->screen()->emailField()->setText("amina.otieno@uzima.example");
         QTest::mouseClick(page->screen()->verifyButton(), Qt::LeftButton);
         return page;
       },
       "/auth/resetPassword?email=amina.otieno%40uzima.example", "Verification email sent",
       {"push /login/code/amina.otieno@uzima.example"}, "Unable to verify"},
      {"code",
       [this] {
         auto* page = open(new VerifyPassCode(container(), "amina@uzima.example", navigation));
         // No button is pressed: the sixth digit sends the code.
         QTest::keyClicks(page->screen()->pinPut()->lineEdit(), "042917");
         return page;
       },
       "/auth/validateToken?token=042917", "Code verified", {"push /login/new_password/042917"}, "Unable to verify"},
      {"resend",
       [this] {
         auto* page = open(new VerifyPassCode(container(), "amina@uzima.example", navigation));
         // Moves the fake timers on by a minute without waiting, so the 60 read after the click
         // comes from a countdown begun again.
         timers.advance(60s);
         QTest::mouseClick(page->screen()->resendLink(), Qt::LeftButton);
         EXPECT_EQ(page->screen()->countdown(), 60);
         return page;
       },
       "/auth/resetPassword?email=amina%40uzima.example", "Verification email sent", {}, "Unable to verify"},
      {"new password",
       [this] {
         auto* page = open(new NewPassword(container(), "042917", navigation));
         // The `&` and the space are there for the encoding. Sent raw, the `&` would end the
         // parameter and leave "n3w" as the password.
         page->screen()->passwordField()->setText("n3w&pass word");
         page->screen()->confirmationField()->setText("n3w&pass word");
         QTest::mouseClick(page->screen()->confirmButton(), Qt::LeftButton);
         return page;
       },
       "/auth/changePassword?token=042917&password=n3w%26pass%20word", "Password changed", {"go /"},
       "Unable to change"},
  };
  const QByteArray refusal = R"({"message":"The code has expired; ask for a new one"})";
  for (const Case& c : cases) {
    for (const bool succeeds : {true, false}) {
      // The list is shared by all passes, and a refused pass expects it to be empty.
      visited.clear();
      const qsizetype sent = http->requests().size();
      // Deletes the page at the end of the pass, before the window goes, so the window does not
      // delete it a second time.
      std::unique_ptr<QWidget> page(c.run());
      // Without a new request, lastRequest() would be the one of an earlier pass, so the test
      // stops here.
      ASSERT_EQ(http->requests().size(), sent + 1) << c.name;
      const auto& request = http->lastRequest();
      EXPECT_EQ(request.method, "POST") << c.name;
      // toEncoded() keeps escapes such as %20, which toString() may show decoded.
      EXPECT_EQ(request.url.toEncoded(), backend(QString::fromLatin1(c.path))) << c.name;
      // An exact match, so an extra header such as Authorization fails it too; these steps work
      // without a session.
      EXPECT_EQ(request.headers, (platform::HttpHeaders{{"Accept", "application/json"}, {"Content-Type", "application/json"}}))
          << c.name;
      EXPECT_TRUE(request.body.isEmpty()) << c.name;
      EXPECT_EQ(openLoadingCount(page.get()), 1) << c.name;

      http->respondLast(succeeds ? 200 : 400, succeeds ? QByteArray(R"({"message":"ok"})") : refusal);
      platform::testing::drainEvents();
      // The overlay has to go after a refusal as well, or the page would stay blocked.
      EXPECT_EQ(openLoadingCount(page.get()), 0) << c.name;
      if (succeeds) {
        EXPECT_EQ(toast(), c.success) << c.name;
        EXPECT_EQ(visited, c.successNavigation) << c.name;
      } else {
        EXPECT_EQ(toast(), c.failure + "\nThe code has expired; ask for a new one") << c.name;
        EXPECT_TRUE(visited.isEmpty()) << c.name;
      }
    }
  }
}

TEST_F(PasswordResetPageTest, ARefusedCodeStaysAndIsNotSentAgainUntilItChanges) {
  auto* page = open(new VerifyPassCode(container(), "amina@uzima.example", navigation));
  QLineEdit* input = page->screen()->pinPut()->lineEdit();
  QTest::keyClicks(input, "042917");
  http->respondLast(400, R"({"message":"Invalid code"})");
  platform::testing::drainEvents();
  EXPECT_EQ(page->screen()->pinPut()->text(), "042917");
  const qsizetype sent = http->requests().size();

  input->setFocus();
  QTest::keyClicks(input, "5");  // a full row takes no more
  EXPECT_EQ(http->requests().size(), sent);
  // The row goes from 042917 to 04291 to 042918. Both keys change the text, but only the full row
  // is sent, hence one request.
  QTest::keyClick(input, Qt::Key_Backspace);
  QTest::keyClicks(input, "8");
  ASSERT_EQ(http->requests().size(), sent + 1);
  EXPECT_EQ(http->lastRequest().url.toEncoded(), backend("/auth/validateToken?token=042918"));
}

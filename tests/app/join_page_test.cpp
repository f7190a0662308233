// The registration page: the sign-up request it sends through the session service, and how the
// answer is reported while the screen keeps what was typed.
#include "app/modules/authentication/view/join_page.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/sreens/auth_ui/join_business_step.h"
#include "app_ui/src/sreens/auth_ui/join_contact_step.h"
#include "app_ui/src/sreens/auth_ui/join_password_step.h"
#include "app_ui/src/sreens/auth_ui/join_step_deck.h"
#include "app_ui/src/sreens/auth_ui/join_type_step.h"
#include "app_ui/src/sreens/auth_ui/ui_join.h"
#include "session_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace session_testing;

namespace {

class JoinPageTest : public SessionTest {
 protected:
  void SetUp() override {
    // The callback only counts, which lets a test tell one press of the back arrow from two.
    page = std::make_unique<JoinPage>(container(), [this] { ++backs; });
    page->resize(900, 700);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  }

  UIJoin* screen() const { return page->screen(); }

  // The steps change with a fade. Ending it at once means the next click meets the new step and
  // not one still moving.
  void press(QAbstractButton* button) const {
    QTest::mouseClick(button, Qt::LeftButton);
    screen()->deck()->finishFade();
  }

  // Fills the four steps as a pharmacy would and presses "Create Account".
  void registerPharmacy() {
    // Choosing a type is the whole of this step, with no separate button to go on. The fields
    // below are set and not appended to, so the form can be filled again over what an earlier
    // round left.
    press(screen()->typeStepPage()->typeButton(QStringLiteral("PHARMACY")));
    JoinContactStep* contact = screen()->contactStepPage();
    contact->firstName()->setText(QStringLiteral("Amina"));
    contact->lastName()->setText(QStringLiteral("Otieno"));
    contact->email()->setText(kEmail);
    contact->phone()->setText(QStringLiteral("0712345678"));
    press(contact->nextButton());
    JoinBusinessStep* business = screen()->businessStepPage();
    business->businessName()->setText(QStringLiteral("Uzima Pharmacy"));
    business->businessAddress()->setText(QStringLiteral("Moi Avenue"));
    press(business->nextButton());
    JoinPasswordStep* password = screen()->passwordStepPage();
    password->password()->setText(kPassword);
    password->confirmation()->setText(kPassword);
    press(password->createButton());
  }

  // Returns nullopt when there is no toast, which keeps that apart from a toast with an empty
  // text. Pending deletions run first, so a dismissed toast is not found.
  std::optional<QString> toast() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = page->findChild<QLabel*>("ToastText");
    if (!text) return std::nullopt;
    return text->text();
  }

  int overlays() const { return openLoadingCount(page.get()); }

  int backs = 0;
  std::unique_ptr<JoinPage> page;
};

}  // namespace

TEST_F(JoinPageTest, SignUpSendsTheFormAndReportsTheNewAccount) {
  registerPharmacy();
  ASSERT_EQ(http->requests().size(), 1);
  const auto& sent = http->lastRequest();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url.toEncoded(), backend("/auth/signup"));
  // The whole header list is compared, so an Authorization header on this request would fail the
  // test: nobody is signed in yet.
  const platform::HttpHeaders anonymous{{"Accept", "application/json"}, {"Content-Type", "application/json"}};
  EXPECT_EQ(sent.headers, anonymous);
  // Compared as exact text, so the order of the fields counts as well. The password goes out once,
  // without its confirmation, and its & and = need no escaping in JSON. The country is sent
  // although no step here fills it in.
  EXPECT_EQ(sent.body, R"({"first_name":"Amina","last_name":"Otieno","email":"amina@uzima.example",)"
                       R"("password":"Dawa&Pesa=2024","phone":"0712345678","userType":"PHARMACY",)"
                       R"("country":"KENYA","business_name":"Uzima Pharmacy","business_address":"Moi Avenue"})");
  // The overlay covers the page while the answer is still out, and has to be gone once it has
  // come.
  EXPECT_EQ(overlays(), 1);

  // A sign-up is answered like a sign-in, so the new account is signed in at once and the session
  // state holds data.
  http->respondLast(200, bytes(signInAnswer()));
  platform::testing::drainEvents();
  EXPECT_EQ(overlays(), 0);
  EXPECT_EQ(toast(), QStringLiteral("Account created"));
  EXPECT_TRUE(auth()->state().hasData());
}

TEST_F(JoinPageTest, RefusalSaysWhyAndKeepsTheForm) {
  // Where the answer carries a message, it follows the heading on a second line. The 500 has an
  // empty body, so the heading stands alone.
  const struct {
    int status;
    const char* body;
    QString toast;
  } cases[] = {
      {409, R"({"message":"An account with amina@uzima.example already exists"})",
       QStringLiteral("Unable to create account\nAn account with amina@uzima.example already exists")},
      {400, R"({"message":"The password must have at least 6 characters"})",
       QStringLiteral("Unable to create account\nThe password must have at least 6 characters")},
      {500, "", QStringLiteral("Unable to create account")},
  };
  for (const auto& c : cases) {
    // Each round fills in and sends the full form again, so each status meets the same request.
    registerPharmacy();
    http->respondLast(c.status, c.body);
    platform::testing::drainEvents();
    EXPECT_EQ(overlays(), 0) << c.status;
    EXPECT_EQ(toast(), c.toast) << c.status;
    // The page stays on the last step with its fields intact, so the user can correct one thing
    // and press the button again.
    EXPECT_EQ(screen()->step(), UIJoin::passwordStep) << c.status;
    EXPECT_EQ(screen()->contactStepPage()->email()->text(), kEmail) << c.status;
    EXPECT_EQ(screen()->passwordStepPage()->confirmation()->text(), kPassword) << c.status;
    EXPECT_EQ(screen()->accountType(), QStringLiteral("PHARMACY")) << c.status;
    // Back to the first step, where registerPharmacy begins by pressing a type button.
    screen()->tapStep(UIJoin::typeStep);
  }
  // None of the three refusals may turn the session state into data or an error.
  EXPECT_TRUE(auth()->state().isLoading());
}

TEST_F(JoinPageTest, BackArrowGoesBack) {
  // Pressed on the first step, where there is no earlier step to return to, so the page's own
  // callback must run, and just once.
  QTest::mouseClick(screen()->backButton(), Qt::LeftButton);
  EXPECT_EQ(backs, 1);
}

// Accounts against the real backend, in the window: a new pharmacy registers in the four steps and lands
// in the shell as its owner; a forgotten password is reset through the three screens with the mailed
// code; the owner edits the profile and the business, and uploads a logo that the header then shows.

#include "app/modules/networking/apis/custom_exception.h"
#include "app/modules/settings/view/edit_business_page.h"
#include "app/modules/stock_management/view/stock_navigation.h"
#include "app_ui/src/shared/pininput/pin_put.h"
#include "app_ui/src/sreens/root_ui/business_box.h"
#include "platform/router/router.h"
#include "platform/testing/await_task.h"
#include "window_fixture.h"

#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using platform::testing::awaitTask;

namespace {

// Adds to the window fixture the two lookups these tests need: the business box in the header and
// the newest reset code for an address.
class AccountEndToEnd : public e2e::WindowEndToEndTest {
 protected:
  // Looked up at each call instead of being kept, so a rebuilt shell leaves no old pointer behind;
  // findChild gives null while the window holds no such box.
  BusinessBox* businessBox() { return window_.findChild<BusinessBox*>(); }

  // The code of the newest reset mail to `email`.
  static QString lastResetCode(const QString& email) {
    static const QRegularExpression code(QStringLiteral("code is ([0-9]{6})"));
    const QStringList mails = e2e::server().outbox();
    // Walks from the end of the outbox, so after repeated requests the last mail to the address
    // decides. If it holds no six-digit code the result is empty, and older mails are not tried.
    for (auto mail = mails.rbegin(); mail != mails.rend(); ++mail)
      if (mail->contains(email)) return code.match(*mail).captured(1);
    return {};
  }
};

TEST_F(AccountEndToEnd, ANewPharmacyRegistersInTheFourStepsAndLandsInTheShell) {
  ASSERT_TRUE(at("/login"));
  router()->push(QStringLiteral("/login/join"));
  click("JoinTypePHARMACY");
  type("JoinFirstName", "Zawadi");
  type("JoinLastName", "Akinyi");
  type("JoinEmail", "zawadi@tumaini.example");
  type("JoinPhone", "0700111222");
  e2e::keepPictures(&window_, QStringLiteral("join-contact"));
  click("JoinContactNext");
  type("JoinBusinessName", "Tumaini Chemists");
  type("JoinBusinessAddress", "Kenyatta Avenue, Nakuru");
  click("JoinBusinessNext");
  type("JoinPassword", "Tumaini#2026");
  type("JoinConfirmPassword", "Tumaini#2026");
  e2e::keepPictures(&window_, QStringLiteral("join-password"));
  click("JoinCreateAccount");
  ASSERT_TRUE(toastSays(QStringLiteral("Account created")));
  ASSERT_TRUE(at("/"));
  const AuthData* session = auth()->state().dataOrNull();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->userSettings.roles, QStringList{"ALL"});
  EXPECT_EQ(businessBox()->businessName(), "Tumaini Chemists");
}

TEST_F(AccountEndToEnd, AForgottenPasswordIsResetWithTheMailedCode) {
  const QString email = QStringLiteral("owner@kilele.example");
  const QString newPassword = QStringLiteral("Kilele&Mpya2026");
  ASSERT_TRUE(at("/login"));
  router()->push(QStringLiteral("/login/forgot_password"));
  type("ForgotPasswordEmail", email);
  click("ForgotPasswordVerify");
  ASSERT_TRUE(toastSays(QStringLiteral("Verification email sent")));
  // The code has to be in the outbox before it can be typed; until then the lookup returns an
  // empty text and the wait goes on.
  ASSERT_TRUE(e2e::waitUntil([&] { return !lastResetCode(email).isEmpty(); }));
  auto* pin = visible<PinPut>(QStringLiteral("VerifyCodePin"));
  ASSERT_NE(pin, nullptr);
  // No button is clicked afterwards: typing the sixth digit is enough to have the code checked.
  QTest::keyClicks(pin->lineEdit(), lastResetCode(email));
  ASSERT_TRUE(toastSays(QStringLiteral("Code verified")));
  type("NewPasswordField", newPassword);
  type("NewPasswordConfirmation", newPassword);
  e2e::keepPictures(&window_, QStringLiteral("reset-new-password"));
  click("NewPasswordConfirm");
  ASSERT_TRUE(toastSays(QStringLiteral("Password changed")));
  ASSERT_TRUE(at("/login"));

  // Both logins are needed: the second alone would also pass if the earlier password still worked.
  EXPECT_THROW(awaitTask(auth()->login(email, e2e::server().demoPassword())), UnauthorisedException);
  EXPECT_NO_THROW(awaitTask(auth()->login(email, newPassword)));
}

TEST_F(AccountEndToEnd, TheOwnerEditsTheProfileAndTheBusinessAndUploadsALogo) {
  signInAs(QStringLiteral("owner@testline.example"));
  router()->go(QStringLiteral("/settings"));
  click("SettingsProfileCard");
  ASSERT_TRUE(at("/settings/edit_profile"));
  type("LastNameField", "Ochieng-Were");
  click("UpdateButton");
  ASSERT_TRUE(toastSays(QStringLiteral("Profile updated")));
  ASSERT_TRUE(e2e::waitUntil([&] { return auth()->state().dataOrNull()->user.lastName == "Ochieng-Were"; }));

  click("SettingsEntry_Edit business details");
  ASSERT_TRUE(at("/settings/edit_business"));
  type("BusinessNameField", "Testline Pharma Supplies Ltd");
  click("UpdateButton");
  ASSERT_TRUE(toastSays(QStringLiteral("Profile updated")));
  // Saving the business shows the same toast text as saving the profile, so the new name in the
  // header is the clearer proof of this second save.
  ASSERT_TRUE(e2e::waitUntil([&] { return businessBox()->businessName() == "Testline Pharma Supplies Ltd"; }));

  // A logo picked from a PNG file, previewed, uploaded; the header shows it.
  QTemporaryDir files;
  // The space in the file name takes such a path through the upload as well. QTemporaryDir deletes
  // the directory when it goes out of scope, so it has to live until the upload is done.
  const QString logo = files.filePath(QStringLiteral("testline logo.png"));
  QImage picture(96, 96, QImage::Format_ARGB32);
  picture.fill(QColor(0x1E, 0xC0, 0xD9));
  ASSERT_TRUE(picture.save(logo, "PNG"));
  // The last argument takes the place of a file chooser and returns the path at once, so no dialog
  // has to be answered. Building the page by hand is what allows this picker to be passed in.
  auto* page = new EditBusinessPage(container(), {.goBack = StockNavigation::of(*router()).goBack},
                                    [logo](QWidget*) { return std::optional<QString>(logo); });
  router()->pushPage(page);
  click("AddLogoBox");
  click("LogoUploadButton");
  // The session, the business and its logo can each be absent, so they are tested in turn. A logo
  // value containing /uploads/ shows that the session now holds the uploaded copy, not the local
  // path.
  ASSERT_TRUE(e2e::waitUntil([&] {
    const AuthData* session = auth()->state().dataOrNull();
    return session && session->branch.business && session->branch.business->businessLogo.value_or("").contains("/uploads/");
  }));
  router()->pop();
  // The picture is awaited apart from its address, since a session that knows the address does not
  // prove that the header already shows the image.
  ASSERT_TRUE(e2e::waitUntil([&] { return businessBox()->showsLogo(); }));
  e2e::keepPictures(&window_, QStringLiteral("business-logo"));
}

}  // namespace

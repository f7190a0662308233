/*
 * Drives the password-reset screens the way a user would, with key presses and mouse clicks, and
 * checks what arrives in the callbacks handed to each screen. The code-entry tests share a fixture
 * whose manual timers let the one-minute resend countdown run without real waiting. The password
 * and email tests build a new screen for each table row, so no error text or recorded call carries
 * over. The last test renders the screens in both themes and ends by putting the light theme back,
 * because the theme is shared by whatever runs later in the process.
 */
#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/pininput/pin_put.h"
#include "app_ui/src/sreens/auth_ui/ui_forgot_pass_word.h"
#include "app_ui/src/sreens/auth_ui/ui_new_password.h"
#include "app_ui/src/sreens/auth_ui/ui_pass_otp_verify.h"
#include "app_ui/theme/app_theme.h"
#include "app_ui/theme/theme_switcher.h"
#include "platform/timers.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

class CodeScreenTest : public ::testing::Test {
 protected:
  CodeScreenTest() {
    screen = std::make_unique<UIPassOtpVerify>(
        "amina@uzima.example", UIPassOtpVerifyActions{.onVerify = [this](const QString& code) { verified << code; },
                                                      .onResend = [this] { ++resends; }});
    screen->resize(400, 800);
    screen->show();
    screen->activateWindow();
    // Focus in a child takes effect only once its window is active, and the tests here type into
    // the field and check hasFocus(). An EXPECT is used because a fatal ASSERT returns from the
    // function, which a constructor does not allow.
    EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
  }

  // Returns the text of whichever of the two is on display, so each call also checks that they
  // exclude one another. isVisible() is true only when the parents are shown too, so this works
  // only after show().
  QString shownWait() const {
    const bool wait = screen->waitText()->isVisible();
    EXPECT_NE(wait, screen->resendLink()->isVisible()) << "exactly one of the wait text and the link shows";
    return wait ? screen->waitText()->text() : screen->resendLink()->text();
  }

  platform::ManualTimers timers;  // before the screen: its countdown runs on these
  // Held by pointer so that a test can destroy the screen midway with reset() and still inspect
  // the timers, which are destroyed after it.
  std::unique_ptr<UIPassOtpVerify> screen;
  QStringList verified;
  int resends = 0;
};

}  // namespace

TEST_F(CodeScreenTest, FiveDigitsDoNothingTheSixthSubmitsOnce) {
  EXPECT_EQ(screen->subtitle()->text(), "Please enter the verification code\nsent to  amina@uzima.example.");
  QLineEdit* input = screen->pinPut()->lineEdit();
  input->setFocus();
  QTest::keyClicks(input, "04291");
  EXPECT_TRUE(verified.isEmpty());
  QTest::keyClicks(input, "7");
  // The code travels as text, not as a number: "04291" and then "7" must arrive as "042917" with
  // its leading zero.
  EXPECT_EQ(verified, QStringList{"042917"});
  EXPECT_FALSE(input->hasFocus());

  // A refused code stays; bringing it back to six characters tries again.
  input->setFocus();
  // Completing the code took the focus away, hence the setFocus() before this. Backspace leaves
  // "04291", and the "8" makes "042918", a second full code and so a second submission.
  QTest::keyClick(input, Qt::Key_Backspace);
  QTest::keyClicks(input, "8");
  EXPECT_EQ(verified, (QStringList{"042917", "042918"}));
}

TEST_F(CodeScreenTest, ResendWaitsAMinuteThenAsksForANewCode) {
  // The countdown is already running when the screen has just been built; nothing has to start it.
  EXPECT_EQ(shownWait(), "Wait 60 to resend verification code");
  timers.advance(59s);
  EXPECT_EQ(shownWait(), "Wait 1 to resend verification code");
  timers.advance(1s);
  EXPECT_EQ(shownWait(), "Resend verification code");
  // At zero the countdown ends instead of ticking on, and the next check shows that running out
  // does not by itself ask for a code.
  EXPECT_TRUE(timers.pending().isEmpty());
  EXPECT_EQ(resends, 0);

  QTest::mouseClick(screen->resendLink(), Qt::LeftButton);
  EXPECT_EQ(resends, 1);
  // The click starts a full wait again at once, so the link cannot be pressed twice in a row.
  EXPECT_EQ(shownWait(), "Wait 60 to resend verification code");
  timers.advance(1s);
  EXPECT_EQ(shownWait(), "Wait 59 to resend verification code");

  screen.reset();  // leaving the screen stops its countdown
  EXPECT_TRUE(timers.pending().isEmpty());
}

TEST(NewPasswordScreen, ConfirmsOnlyAValidMatchingPassword) {
  struct Case {
    QString password, confirmation;
    std::optional<QString> passwordError, confirmationError;
    QStringList confirmed;
  };
  // The third row breaks both rules and must show both errors, so the length check does not hide
  // the comparison. "dawa2024" against "dawa2025" is long enough and fails on the last digit
  // alone. The last row shows that an inner space is kept as typed.
  const Case cases[] = {
      {"12345", "12345", "Password must have at least 6 characters", std::nullopt, {}},
      {"dawa2024", "dawa2025", std::nullopt, "Password does not match", {}},
      {"", "x", "Password must have at least 6 characters", "Password does not match", {}},
      {"dawa 2024", "dawa 2024", std::nullopt, std::nullopt, {"dawa 2024"}},
  };
  for (const Case& c : cases) {
    QStringList confirmed;
    UINewPassword screen({.onConfirm = [&](const QString& password) { confirmed << password; }});
    screen.show();
    screen.passwordField()->setText(c.password);
    screen.confirmationField()->setText(c.confirmation);
    QTest::mouseClick(screen.confirmButton(), Qt::LeftButton);
    // An empty optional stands for no error, so the comparison also fails when a valid field shows
    // a message.
    EXPECT_EQ(screen.passwordField()->errorText(), c.passwordError) << c.password.toStdString();
    EXPECT_EQ(screen.confirmationField()->errorText(), c.confirmationError) << c.password.toStdString();
    EXPECT_EQ(confirmed, c.confirmed) << c.password.toStdString();
  }
}

TEST(NewPasswordScreen, EachEyeShowsItsOwnField) {
  UINewPassword screen({});
  screen.show();
  // Only the second eye is pressed; the first field must stay obscured, which rules out one shared
  // switch for both.
  QTest::mouseClick(screen.confirmationField()->eyeButton(), Qt::LeftButton);
  EXPECT_TRUE(screen.passwordField()->isObscured());
  EXPECT_FALSE(screen.confirmationField()->isObscured());
}

TEST(ForgotPasswordScreen, VerifiesAValidAddressAndGoesBack) {
  struct Case {
    QString typed;
    std::optional<QString> error;
    QStringList verified;
  };
  // An empty field and a malformed address have different messages, apart by the ending "
  // address.". In the last row the spaces around the address are gone by the time it reaches
  // onVerify.
  const Case cases[] = {
      {"", "Please enter a valid email", {}},
      {"amina@uzima", "Please enter a valid email address.", {}},
      {" amina.otieno@uzima.example ", std::nullopt, {"amina.otieno@uzima.example"}},
  };
  for (const Case& c : cases) {
    QStringList verified;
    int backs = 0;
    UIForgotPassWord screen({.onBack = [&] { ++backs; }, .onVerify = [&](const QString& email) { verified << email; }});
    screen.show();
    screen.emailField()->setText(c.typed);
    QTest::mouseClick(screen.verifyButton(), Qt::LeftButton);
    EXPECT_EQ(screen.emailField()->errorText(), c.error) << c.typed.toStdString();
    EXPECT_EQ(verified, c.verified) << c.typed.toStdString();
    // Back is pressed after the verify attempt in each row, so it must also work while an error is
    // on display.
    QTest::mouseClick(screen.backButton(), Qt::LeftButton);
    EXPECT_EQ(backs, 1);
  }
}

// Renders each screen in both themes; set SELVARINEX_SCREENSHOT_DIR to keep the pictures for a look.
TEST(PasswordResetScreenshots, PagesTakeTheThemeBackground) {
  // The code screen starts its countdown when built; on manual timers that nobody advances, its
  // wait text stays the same in each picture.
  platform::ManualTimers timers;
  struct Screen {
    const char* name;
    std::function<QWidget*()> make;
  };
  const Screen screens[] = {
      {"reset_email", [] { return new UIForgotPassWord({}); }},
      {"reset_code",
       [] {
         auto* code = new UIPassOtpVerify("amina@uzima.example", {});
         // Four digits leave the last two boxes empty, so the picture holds both kinds of box and
         // the code is not complete.
         code->pinPut()->setText("0429");
         return code;
       }},
      {"reset_new_password",
       [] {
         auto* fresh = new UINewPassword({});
         fresh->passwordField()->setText("dawa");
         // "dawa" has four characters, below the minimum of six, so confirming puts the error text
         // into the picture.
         fresh->confirm();
         return fresh;
       }},
  };
  for (const bool dark : {false, true}) {
    applyTheme(AppTheme::of(dark), false);
    for (const Screen& s : screens) {
      // make() returns a bare pointer; this takes ownership, so each screen is gone before the
      // next one is built.
      std::unique_ptr<QWidget> screen(s.make());
      screen->resize(420, 820);
      screen->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
      // The typed digits have finished sliding into their boxes.
      if (auto* code = qobject_cast<UIPassOtpVerify*>(screen.get())) {
        // Index 3 is the last of the four digits. Grabbing before its offset reaches 0.0 would
        // catch it between positions.
        EXPECT_TRUE(QTest::qWaitFor([&] { return code->pinPut()->slideOffsetAt(3) == 0.0; }));
      }
      const QImage image = screen->grab().toImage();
      const QString name = QString::fromLatin1(s.name) + (dark ? "_dark" : "_light");
      if (const QString dir = qEnvironmentVariable("SELVARINEX_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name + ".png"));
      }
      // Samples a point 4 pixels in from the bottom right corner, where the page background is
      // expected to show. The position comes from the image's own size, so it holds at other pixel
      // ratios.
      EXPECT_EQ(image.pixel(image.width() - 4, image.height() - 4), AppTheme::of(dark).colors.scaffoldBackground.rgb())
          << name.toStdString();
    }
  }
  applyTheme(AppTheme::lightTheme(), false);
}

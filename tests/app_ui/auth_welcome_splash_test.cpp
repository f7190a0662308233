/*
 * Tests the sign-in form of the welcome screen and how it shares the window with the picture
 * carousel. Each test starts with a new splash in a wide window, whose callbacks only count their
 * calls by name. From a width of 599 the carousel and the form stand side by side; below that one
 * of them is shown at a time, the carousel first and the form after "Continue". The step reached
 * is kept while the window changes size.
 */
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/sreens/auth_ui/picture_pager.h"
#include "app_ui/src/sreens/auth_ui/ui_welcome_splash.h"
#include "app_ui/src/sreens/auth_ui/welcome_carousel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

class WelcomeSplashTest : public ::testing::Test {
 protected:
  void SetUp() override { show(QSize(1280, 800)); }

  // Replaces any earlier splash but leaves `calls` as it is, so counts would add up over several
  // calls in one test.
  void show(QSize size) {
    splash = std::make_unique<UIWelcomeSplash>(SignInActions{
        .onLogIn = [this] { ++calls["logIn"]; },
        .onJoin = [this] { ++calls["join"]; },
        .onForgotPassword = [this] { ++calls["forgot"]; },
        .onTerms = [this] { ++calls["terms"]; },
        .onPrivacy = [this] { ++calls["privacy"]; },
    });
    splash->resize(size);
    splash->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash.get()));
  }

  SignInSection* section() const { return splash->signInSection(); }
  template <typename T>
  T* find(const char* name) const {
    auto* widget = splash->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // Declared before the splash and so destroyed after it, since the splash's callbacks write here.
  std::map<std::string, int> calls;
  std::unique_ptr<UIWelcomeSplash> splash;
};

}  // namespace

TEST_F(WelcomeSplashTest, FormShowsTheValidatorMessagesUnderItsFields) {
  // An address without "@" and one without a dot in its domain get different messages, which
  // differ only in the ending "address.". For the password the limit lies between five characters,
  // refused, and six, accepted.
  const struct {
    const char* email;
    const char* password;
    std::optional<QString> emailError;
    std::optional<QString> passwordError;
  } cases[] = {
      {"", "", "Please enter a valid email", "Password must have at least 6 characters"},
      {"jane", "secret1", "Please enter a valid email", std::nullopt},
      {"jane@pharmacy", "secret1", "Please enter a valid email address.", std::nullopt},
      {"jane@pharmacy.co.ke", "12345", std::nullopt, "Password must have at least 6 characters"},
      {" jane@pharmacy.co.ke\t", "123456", std::nullopt, std::nullopt},  // judged without the spaces around it
      {"jane@pharmacy.co.ke", "123456", std::nullopt, std::nullopt},
  };
  // One form serves all the rows, so each validation must also clear earlier errors: the second
  // row has to remove the password message left by the first.
  for (const auto& c : cases) {
    section()->emailField()->setText(c.email);
    section()->passwordField()->setText(c.password);
    EXPECT_EQ(splash->validateForm(), !c.emailError && !c.passwordError) << c.email << " / " << c.password;
    EXPECT_EQ(section()->emailField()->errorText(), c.emailError) << c.email;
    EXPECT_EQ(section()->passwordField()->errorText(), c.passwordError) << c.password;
  }
  EXPECT_EQ(splash->email(), "jane@pharmacy.co.ke");
  EXPECT_EQ(splash->password(), "123456");
}

TEST_F(WelcomeSplashTest, EveryWayOutRunsItsAction) {
  // The fields are still empty, yet the log in action runs: the button does not validate first, so
  // the callback has to call validateForm() itself.
  QTest::mouseClick(section()->logInButton(), Qt::LeftButton);
  QTest::mouseClick(section()->joinButton(), Qt::LeftButton);
  QTest::mouseClick(section()->forgotPasswordButton(), Qt::LeftButton);
  QTest::mouseClick(find<QLabel>("TermsLink"), Qt::LeftButton);
  QTest::mouseClick(find<QLabel>("PrivacyLink"), Qt::LeftButton);
  // The done key of the password field signs in too.
  QTest::keyClick(section()->passwordField()->lineEdit(), Qt::Key_Return);
  // Two log ins, one from the button and one from the Return key. Comparing the whole map also
  // catches an action that ran without being asked for.
  const std::map<std::string, int> expected{{"logIn", 2}, {"join", 1}, {"forgot", 1}, {"terms", 1}, {"privacy", 1}};
  EXPECT_EQ(calls, expected);
}

TEST_F(WelcomeSplashTest, TextsAndControlsOfTheForm) {
  EXPECT_EQ(section()->logInButton()->text(), "Log in");
  EXPECT_FALSE(section()->logInButton()->isLight());
  EXPECT_EQ(section()->joinButton()->text(), "Join as a Business");
  EXPECT_TRUE(section()->joinButton()->isLight());
  EXPECT_EQ(section()->forgotPasswordButton()->text(), "Forgot Password ?");
  EXPECT_EQ(find<QLabel>("SignInTitle")->text(), "Sign in");
  EXPECT_EQ(find<QLabel>("SignInTitle")->font().pixelSize(), 24);
  // The space at the end is part of the label's text and has to match.
  EXPECT_EQ(find<QLabel>("TermsLink")->text(), "Terms of Service ");
  EXPECT_TRUE(find<QLabel>("TermsLink")->font().underline());
  EXPECT_EQ(find<QLabel>("PrivacyLink")->text(), "Privacy Policy.");

  auto* email = section()->emailField();
  auto* password = section()->passwordField();
  EXPECT_EQ(email->type(), TextFieldType::text);
  EXPECT_EQ(email->textInputAction(), TextInputAction::next);
  EXPECT_EQ(email->autofillHints(), QStringList{"username"});
  EXPECT_EQ(password->type(), TextFieldType::password);
  EXPECT_TRUE(password->isObscured());
  EXPECT_EQ(password->textInputAction(), TextInputAction::done);
  EXPECT_EQ(password->autofillHints(), QStringList{"password"});
  // Goes through the eye button, so the toggle itself is tested along with the state it changes.
  QTest::mouseClick(password->eyeButton(), Qt::LeftButton);
  EXPECT_FALSE(password->isObscured());
}

TEST_F(WelcomeSplashTest, WideLayoutSplitsTheWindowInHalves) {
  EXPECT_FALSE(splash->isNarrow());
  EXPECT_TRUE(splash->carousel()->isVisible());
  EXPECT_TRUE(section()->isVisible());
  // 1280 / 2 gives each half 640, and 80 % of that is the form width of 512 checked below.
  EXPECT_EQ(splash->carousel()->geometry(), QRect(0, 0, 640, 800));
  EXPECT_EQ(section()->geometry(), QRect(640, 0, 640, 800));
  EXPECT_FALSE(splash->carousel()->nextButton()->isVisible());
  EXPECT_EQ(section()->logInButton()->size(), QSize(section()->formWidth(), 54));
  EXPECT_EQ(section()->formWidth(), 512);  // 80 % of the section

  splash->resize(1800, 800);
  // Half of 1800 is 900, and 80 % of that would be 720, so the upper limit applies.
  EXPECT_EQ(section()->formWidth(), 599);  // never wider

  auto* meds = find<QWidget>("HalfMeds");
  EXPECT_EQ(meds->height(), 80);
  // Checked after the resize, so the picture has to follow the corner to its new place.
  EXPECT_EQ(meds->geometry().bottomRight(), splash->rect().bottomRight());
}

TEST_F(WelcomeSplashTest, NarrowLayoutShowsTheCarouselFirstThenTheForm) {
  // One pixel below the limit, while 599 further down is the smallest wide width.
  splash->resize(598, 800);
  EXPECT_TRUE(splash->isNarrow());
  EXPECT_TRUE(splash->carousel()->isVisible());
  EXPECT_FALSE(section()->isVisible());
  EXPECT_TRUE(splash->carousel()->nextButton()->isVisible());

  // Jumps to the last picture, where the button reads "Continue" and moves on to the form instead
  // of scrolling.
  splash->carousel()->pager()->setPage(2.0);
  ASSERT_EQ(splash->carousel()->nextButton()->text(), "Continue");
  QTest::mouseClick(splash->carousel()->nextButton(), Qt::LeftButton);
  EXPECT_EQ(splash->narrowStep(), 1);
  EXPECT_TRUE(section()->isVisible());  // fading in
  // The form is visible from the start of the fade, but the carousel is hidden only at its end, so
  // this needs a wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !splash->carousel()->isVisible(); }, 3000));
  EXPECT_EQ(section()->geometry(), splash->rect());

  // Widening the window shows both again, and narrowing it keeps the step.
  splash->resize(599, 800);
  EXPECT_TRUE(splash->carousel()->isVisible());
  splash->resize(400, 800);
  // Read without waiting, so a resize must apply the kept step at once, with no fade.
  EXPECT_FALSE(splash->carousel()->isVisible());
  EXPECT_TRUE(section()->isVisible());
}

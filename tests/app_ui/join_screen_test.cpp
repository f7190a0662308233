// The registration screen: each step's checks, the stepper's way back, the record it hands over,
// and pictures of the four steps in both themes (kept under SELVARINEX_SCREENSHOT_DIR when set).
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/sreens/auth_ui/join_business_step.h"
#include "app_ui/src/sreens/auth_ui/join_contact_step.h"
#include "app_ui/src/sreens/auth_ui/join_password_step.h"
#include "app_ui/src/sreens/auth_ui/join_step_deck.h"
#include "app_ui/src/sreens/auth_ui/join_stepper.h"
#include "app_ui/src/sreens/auth_ui/join_type_step.h"
#include "app_ui/src/sreens/auth_ui/ui_join.h"
#include "app_ui/theme/app_theme.h"
#include "app_ui/theme/theme_switcher.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The defaults pass every check, so a case names only the field it spoils, as in {.phone =
// "071234567"} with its nine digits.
struct Contact {
  QString firstName = QStringLiteral("Amina");
  QString lastName = QStringLiteral("Otieno");
  QString email = QStringLiteral("amina@uzima.example");
  QString phone = QStringLiteral("0712345678");
};

// Gives each test a fresh registration screen, already shown, and records what it reports: backs
// counts the back arrow and created collects the records handed over. The helpers fill one step
// each and press its button, so a test reaches a later step by calling them in order: chooseType,
// fillContact, fillBusiness, fillPassword.
class JoinScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    join = std::make_unique<UIJoin>(UIJoinActions{
        .onBack = [this] { ++backs; },
        .onCreate = [this](const RegisterProps& props) { created.push_back(props); },
    });
    join->resize(800, 700);
    join->show();
    // Clicks and visibility checks need a window that is really on screen. A failure here is
    // fatal, so the test body is not run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(join.get()));
  }

  // Lands a running cross-fade at once, so the step on screen is the one the state names.
  void settle() const { join->deck()->finishFade(); }

  // Ends the fade after the press, so the caller can check the step at once. A test that wants to
  // see the fade itself has to send the click directly.
  void click(QAbstractButton* button) const {
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }

  // Choosing a type is enough to move on to the contact step; there is no next button to press
  // here.
  void chooseType(const QString& type = QStringLiteral("PHARMACY")) {
    click(join->typeStepPage()->typeButton(type));
  }

  // Overwrites all four fields each time, so it can be called again after a refused attempt
  // without leftovers from the last one. It does not check that the step changed, because some
  // callers want it refused.
  void fillContact(const Contact& contact = {}) {
    JoinContactStep* step = join->contactStepPage();
    step->firstName()->setText(contact.firstName);
    step->lastName()->setText(contact.lastName);
    step->email()->setText(contact.email);
    step->phone()->setText(contact.phone);
    click(step->nextButton());
  }

  // Leaves the country box alone, so the record carries the country the screen starts with.
  void fillBusiness() {
    JoinBusinessStep* step = join->businessStepPage();
    step->businessName()->setText(QStringLiteral("Uzima Pharmacy"));
    step->businessAddress()->setText(QStringLiteral("Moi Avenue"));
    click(step->nextButton());
  }

  // A refused pair leaves its messages on the two fields; an accepted pair adds one record to
  // created.
  void fillPassword(const QString& password, const QString& confirmation) {
    JoinPasswordStep* step = join->passwordStepPage();
    step->password()->setText(password);
    step->confirmation()->setText(confirmation);
    click(step->createButton());
  }

  void tapStepper(int step) { click(join->stepper()->stepButton(step)); }

  std::unique_ptr<UIJoin> join;
  std::vector<RegisterProps> created;
  int backs = 0;
};

}  // namespace

// The four spoiled contacts come first because each leaves the screen on the contact step, where
// the next case can press the button again. The valid one has to be last, since it moves on to the
// business step.
TEST_F(JoinScreenTest, ContactNextWaitsForFourValidFields) {
  const struct {
    Contact contact;
    const char* field;
    // No value means that the field shows no error, and it also decides which step is expected
    // after the press.
    std::optional<QString> message;
  } cases[] = {
      {{.phone = QStringLiteral("071234567")}, "JoinPhone", QStringLiteral("Invalid phone number")},
      {{.phone = QString()}, "JoinPhone", QStringLiteral("Invalid phone number")},
      {{.firstName = QString()}, "JoinFirstName", QStringLiteral("Field cannot be empty")},
      {{.email = QStringLiteral("amina@uzima")}, "JoinEmail", QStringLiteral("Please enter a valid email address.")},
      {{}, "JoinPhone", std::nullopt},
  };
  chooseType();
  for (const auto& c : cases) {
    fillContact(c.contact);
    EXPECT_EQ(join->findChild<UITextFormField*>(c.field)->errorText(), c.message) << c.field;
    EXPECT_EQ(join->step(), c.message ? UIJoin::contactStep : UIJoin::businessStep) << c.field;
  }
}

TEST_F(JoinScreenTest, PhoneTakesDigitsOnly) {
  chooseType();
  QLineEdit* phone = join->contactStepPage()->phone()->lineEdit();
  phone->setFocus();
  // Typed key by key, as a user would: of "07a1-2 b34" the digits 0, 7, 1, 2, 3 and 4 stay, and
  // the letters, dash and space are dropped.
  QTest::keyClicks(phone, QStringLiteral("07a1-2 b34"));
  EXPECT_EQ(phone->text(), QStringLiteral("071234"));
}

// Walks to the last step, goes back to the first through the stepper and checks that nothing
// entered was lost. A tap on a later step has to be ignored both before that step was reached and
// after it was visited.
TEST_F(JoinScreenTest, StepperGoesBackKeepingEverythingButNeverAhead) {
  EXPECT_EQ(join->chosenTypeText()->isVisible(), false);
  chooseType(QStringLiteral("DISTRIBUTOR"));
  ASSERT_EQ(join->step(), UIJoin::contactStep);
  EXPECT_EQ(join->chosenTypeText()->text(), QStringLiteral("DISTRIBUTOR"));
  tapStepper(UIJoin::passwordStep);
  EXPECT_EQ(join->step(), UIJoin::contactStep);

  fillContact();
  fillBusiness();
  // Set without pressing the create button, so the test also covers text that was never submitted.
  join->passwordStepPage()->password()->setText(QStringLiteral("secret1"));
  ASSERT_EQ(join->step(), UIJoin::passwordStep);
  tapStepper(UIJoin::typeStep);
  EXPECT_EQ(join->step(), UIJoin::typeStep);
  EXPECT_TRUE(join->typeStepPage()->isVisible());
  EXPECT_FALSE(join->passwordStepPage()->isVisible());
  EXPECT_EQ(join->stepper()->current(), UIJoin::typeStep);
  // Having been there before does not open the way ahead again.
  tapStepper(UIJoin::businessStep);
  EXPECT_EQ(join->step(), UIJoin::typeStep);

  EXPECT_EQ(join->accountType(), QStringLiteral("DISTRIBUTOR"));
  EXPECT_EQ(join->chosenTypeText()->text(), QStringLiteral("DISTRIBUTOR"));
  EXPECT_EQ(join->contactStepPage()->email()->text(), QStringLiteral("amina@uzima.example"));
  EXPECT_EQ(join->businessStepPage()->businessName()->text(), QStringLiteral("Uzima Pharmacy"));
  EXPECT_EQ(join->passwordStepPage()->password()->text(), QStringLiteral("secret1"));
}

// Each pair breaks exactly one rule, so one field has a message and the other has none. The first
// two pairs match but are shorter than six characters; the last two are long enough, but the
// confirmation differs or is empty.
TEST_F(JoinScreenTest, PasswordStepRefusesShortOrUnconfirmedPasswords) {
  const struct {
    const char* password;
    const char* confirmation;
    std::optional<QString> passwordError;
    std::optional<QString> confirmationError;
  } cases[] = {
      {"12345", "12345", QStringLiteral("Password must have at least 6 characters"), std::nullopt},
      {"x", "x", QStringLiteral("Password must have at least 6 characters"), std::nullopt},
      {"secret1", "secret2", std::nullopt, QStringLiteral("Password does not match")},
      {"secret1", "", std::nullopt, QStringLiteral("Password does not match")},
  };
  chooseType();
  fillContact();
  fillBusiness();
  // The rounds share one page, so they also check that old messages go away: the third pair
  // expects no error on the password although the second pair left one there.
  for (const auto& c : cases) {
    fillPassword(QString::fromLatin1(c.password), QString::fromLatin1(c.confirmation));
    EXPECT_EQ(join->passwordStepPage()->password()->errorText(), c.passwordError) << c.password;
    EXPECT_EQ(join->passwordStepPage()->confirmation()->errorText(), c.confirmationError) << c.confirmation;
  }
  EXPECT_TRUE(created.empty());
}

TEST_F(JoinScreenTest, CreateAccountHandsOverTheFormAsTyped) {
  EXPECT_EQ(join->country(), QStringLiteral("KENYA"));
  chooseType();
  // The spaces around the name pass the check and must arrive in the record untouched, as nothing
  // is trimmed on the way.
  fillContact({.firstName = QStringLiteral(" Amina ")});
  fillBusiness();
  fillPassword(QStringLiteral("secret1"), QStringLiteral("secret1"));
  ASSERT_EQ(created.size(), 1u);
  const RegisterProps& props = created.front();
  EXPECT_EQ(props.firstName, QStringLiteral(" Amina "));
  EXPECT_EQ(props.lastName, QStringLiteral("Otieno"));
  EXPECT_EQ(props.email, QStringLiteral("amina@uzima.example"));
  EXPECT_EQ(props.phone, QStringLiteral("0712345678"));
  EXPECT_EQ(props.businessName, QStringLiteral("Uzima Pharmacy"));
  EXPECT_EQ(props.businessAddress, QStringLiteral("Moi Avenue"));
  EXPECT_EQ(props.userType, QStringLiteral("PHARMACY"));
  EXPECT_EQ(props.country, QStringLiteral("KENYA"));
  EXPECT_EQ(props.password, QStringLiteral("secret1"));

  QComboBox* countries = join->businessStepPage()->countryBox();
  QStringList offered;
  for (int i = 0; i < countries->count(); ++i) offered << countries->itemText(i);
  EXPECT_EQ(offered, (QStringList{"KENYA", "MALAWI", "LESOTHO", "NIGERIA"}));
  // The country is changed while the password step is the current one. The next press must read
  // the box again and hand over a second record, not repeat the first.
  countries->setCurrentIndex(3);
  click(join->passwordStepPage()->createButton());
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created.back().country, QStringLiteral("NIGERIA"));
}

TEST_F(JoinScreenTest, BackArrowLeavesAndStepsCrossFade) {
  click(join->backButton());
  EXPECT_EQ(backs, 1);
  // Sent directly, because the click helper would finish the fade before it could be checked.
  QTest::mouseClick(join->typeStepPage()->typeButton(QStringLiteral("MANUFACTURER")), Qt::LeftButton);
  // Both steps show while one fades into the other.
  EXPECT_TRUE(join->deck()->isFading());
  EXPECT_TRUE(join->typeStepPage()->isVisible());
  EXPECT_TRUE(join->contactStepPage()->isVisible());
  settle();
  EXPECT_FALSE(join->typeStepPage()->isVisible());
}

namespace {

// The name serves as both the picture's file name and the test's name, so it must be unique and
// use only letters, digits and underscores. The step is compared with the step constants of UIJoin
// and has to follow their numbering.
struct JoinShot {
  const char* name;
  int step;
  bool dark;
};

class JoinScreenshots : public JoinScreenTest, public ::testing::WithParamInterface<JoinShot> {
 protected:
  // The theme belongs to the application and not to the screen, so a dark case would otherwise
  // leave it dark for the tests that follow.
  void TearDown() override { applyTheme(AppTheme::lightTheme(), false); }
};

}  // namespace

TEST_P(JoinScreenshots, StepShowsOnThePageBackground) {
  const JoinShot shot = GetParam();
  // SetUp has already shown the screen, so the theme changes under live widgets.
  applyTheme(AppTheme::of(shot.dark), false);
  // Each picture shows a step as a user meets it, the later ones with a message under a field.
  if (shot.step >= UIJoin::contactStep) chooseType();
  // Nine digits are refused, so the screen stays on the contact step with the message under the
  // phone field. Later steps skip this line and go through with a valid contact.
  if (shot.step == UIJoin::contactStep) fillContact({.phone = QStringLiteral("071234567")});
  if (shot.step >= UIJoin::businessStep) fillContact();
  // Only the name is filled in before the press; the missing address keeps the screen on this
  // step.
  if (shot.step == UIJoin::businessStep) {
    join->businessStepPage()->businessName()->setText(QStringLiteral("Uzima Pharmacy"));
    click(join->businessStepPage()->nextButton());
  }
  if (shot.step == UIJoin::passwordStep) {
    fillBusiness();
    fillPassword(QStringLiteral("secret1"), QStringLiteral("secret2"));
  }
  // Stops before a picture of the wrong step is saved, should one of the helpers have been
  // accepted or refused unexpectedly.
  ASSERT_EQ(join->step(), shot.step);
  QCoreApplication::processEvents();
  const QImage image = join->grab().toImage();
  if (const QString dir = qEnvironmentVariable("SELVARINEX_SCREENSHOT_DIR"); !dir.isEmpty()) {
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(QString::fromLatin1(shot.name) + ".png"));
  }
  // Samples a point four pixels in from the bottom right corner, where only the page background
  // should show. The position is taken from the image's own size, so it also holds when the
  // display is scaled.
  const QRgb page = AppTheme::of(shot.dark).colors.scaffoldBackground.rgb();
  EXPECT_EQ(image.pixel(image.width() - 4, image.height() - 4), page) << shot.name;
}

// Covers the four steps in both themes, eight cases in all. The last argument names each test
// after its picture, so a failure points to the file to look at.
INSTANTIATE_TEST_SUITE_P(Steps, JoinScreenshots,
                         ::testing::Values(JoinShot{"join_type_light", 0, false}, JoinShot{"join_type_dark", 0, true},
                                           JoinShot{"join_contact_light", 1, false},
                                           JoinShot{"join_contact_dark", 1, true},
                                           JoinShot{"join_business_light", 2, false},
                                           JoinShot{"join_business_dark", 2, true},
                                           JoinShot{"join_password_light", 3, false},
                                           JoinShot{"join_password_dark", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

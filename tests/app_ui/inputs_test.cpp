/*
 * Drives text form fields with synthetic clicks and key presses and checks what they show, keep
 * and report. Each field is built from one set of options and then read back through its line
 * edit, eye button, text or error message. Validation is run twice over the same two fields, first
 * through the form widget that holds them and then through an explicit group. The filter and
 * submit cases send real key events, because they check what happens to characters and Return as
 * they are typed.
 */
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "configuration/src/validation.h"

#include <QIntValidator>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(UITextFormField, PasswordShowsTheOpenEyeWhileHiddenAndTogglesOnTap) {
  UITextFormField field({.type = TextFieldType::password, .obscureText = true});
  field.show();
  ASSERT_NE(field.eyeButton(), nullptr);
  EXPECT_TRUE(field.isObscured());
  EXPECT_FALSE(field.eyeShowsCrossed());
  EXPECT_EQ(field.lineEdit()->echoMode(), QLineEdit::Password);

  QTest::mouseClick(field.eyeButton(), Qt::LeftButton);
  EXPECT_FALSE(field.isObscured());
  EXPECT_TRUE(field.eyeShowsCrossed());
  EXPECT_EQ(field.lineEdit()->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(field.eyeButton()->iconSize(), QSize(18, 18));
}

TEST(UITextFormField, EyeTapGoesToTheOwnerWhenItAsks) {
  int taps = 0;
  // The callback refers to taps, so taps is declared first and outlives the field.
  UITextFormField field({.type = TextFieldType::password, .obscureText = true, .onEyeTap = [&] { ++taps; }});
  field.show();
  QTest::mouseClick(field.eyeButton(), Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(field.isObscured());  // the owner decides
  // A field built without options has no eye, and the accessor says so with a null pointer.
  EXPECT_EQ(UITextFormField().eyeButton(), nullptr);
}

TEST(UITextFormField, PaddingsDependOnTheFieldType) {
  UITextFormField text({.type = TextFieldType::text});
  UITextFormField password({.type = TextFieldType::password});
  // Text margins plus the 1-wide outline give the paddings 16/16 and 16/10.
  EXPECT_EQ(text.lineEdit()->textMargins().left() + 1, 16);
  EXPECT_EQ(text.lineEdit()->textMargins().top() + 1, 16);
  EXPECT_EQ(password.lineEdit()->textMargins().top() + 1, 10);
  EXPECT_GT(password.lineEdit()->textMargins().right(), 18);  // room for the eye
}

TEST(FormValidation, ShowsEveryMessageUnderItsField) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* email = new UITextFormField({.validator = emailValidation});
  auto* password = new UITextFormField({.type = TextFieldType::password, .obscureText = true, .validator = passwordValidation});
  // Adding the fields to the layout of the form makes the form their parent, and it deletes them
  // at the end of the test.
  layout->addWidget(email);
  layout->addWidget(password);
  form.show();

  // Five characters is one short of six, and the email is still empty. Both messages are expected
  // from one call, so validation must go on after the first failure.
  password->setText("12345");
  EXPECT_FALSE(validateAll(&form));
  EXPECT_EQ(email->errorText(), "Please enter a valid email");
  auto* message = password->findChild<QLabel*>("UITextFormFieldError");
  EXPECT_TRUE(message->isVisible());
  EXPECT_EQ(message->text(), "Password must have at least 6 characters");
  EXPECT_TRUE(password->lineEdit()->property("invalid").toBool());

  email->setText("jane.doe@pharmacy.co.ke");
  password->setText("123456");
  // The group checks the same fields again, now with good values, and must hide the old message
  // and reset the "invalid" property.
  FormGroup group;
  group.add(email);
  group.add(password);
  EXPECT_TRUE(group.validateAll());
  EXPECT_FALSE(message->isVisible());
  EXPECT_FALSE(password->lineEdit()->property("invalid").toBool());
}

TEST(InputFilters, KeepOnlyWhatTheFieldAccepts) {
  struct Case {
    const char* name;
    TextInputFilter filter;
    const char* start;
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {"digits drop letters", InputFilters::digitsOnly(), "12", "a3", "123"},
      {"decimal adds a fraction digit", InputFilters::decimalNumber(), "500.0", "7", "500.07"},
      {"decimal refuses a second point", InputFilters::decimalNumber(), "500.0", ".", "500.0"},
      {"length stops at the limit", InputFilters::maxLength(4), "123", "45", "1234"},
  };
  for (const auto& c : cases) {
    UITextFormField field({.inputFilters = {c.filter}});
    field.setText(c.start);
    // The caret goes to the end so that the typed key is appended: "500.0" and then "7" gives
    // "500.07".
    field.lineEdit()->end(false);
    QTest::keyClicks(field.lineEdit(), c.typed);
    EXPECT_EQ(field.text(), c.kept) << c.name;
  }
  // Passed by address, so it must outlive the field. "12" fits the range, while "123" is above 99
  // and the third key is refused.
  QIntValidator upTo99(0, 99);
  UITextFormField field({.inputValidator = &upTo99});
  QTest::keyClicks(field.lineEdit(), "123");
  EXPECT_EQ(field.text(), "12");
}

TEST(UITextFormField, SubmitRunsTheActionAndNextMovesOn) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  QString submitted;
  auto* first = new UITextFormField({.textInputAction = TextInputAction::next,
                                     .onFieldSubmitted = [&](const QString& t) { submitted = t; }});
  auto* second = new UITextFormField;
  layout->addWidget(first);
  layout->addWidget(second);
  form.show();
  // A widget only reports focus inside the active window, so the check on the second field needs
  // this.
  QApplication::setActiveWindow(&form);
  first->lineEdit()->setFocus();
  QTest::keyClicks(first->lineEdit(), "jane");
  QTest::keyClick(first->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(submitted, "jane");
  EXPECT_TRUE(second->lineEdit()->hasFocus());
}

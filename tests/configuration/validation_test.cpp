/*
 * Checks the form validators in one table, each row pairing a validator and a text with the
 * expected message, or none when the text is valid. Missing and empty texts are separate rows
 * because a validator may answer them differently, as the one for phones does.
 */
#include "configuration/src/validation.h"

#include <gtest/gtest.h>

namespace {

using Validator = Validation (*)(const std::optional<QString>&);

struct Case {
  Validator validate;
  std::optional<QString> text;
  std::optional<QString> message;  // none: valid
};

TEST(Validation, MessagesExactlyAsShown) {
  const QString email = "Please enter a valid email", emailAddress = "Please enter a valid email address.";
  // An email without an @ gets the message without a full stop, and one with an @ that still does
  // not fit gets the longer message. For phones, 0712345678 passes, while a number one digit short
  // or one starting with + fails.
  const Case cases[] = {
      {emptyValidation, QString(""), "Field cannot be empty"},
      {emptyValidation, std::nullopt, "Field cannot be empty"},
      {emptyValidation, QString(" "), std::nullopt},
      {passwordValidation, QString("12345"), "Password must have at least 6 characters"},
      {passwordValidation, std::nullopt, "Password must have at least 6 characters"},
      {passwordValidation, QString("123456"), std::nullopt},
      {phoneValidation, QString("0712345678"), std::nullopt},
      {phoneValidation, QString("071234567"), "Invalid phone number"},
      {phoneValidation, QString("+254712345678"), "Invalid phone number"},
      {phoneValidation, QString(""), "Invalid phone number"},
      {phoneValidation, std::nullopt, "Number can't be empty"},
      {emailValidation, QString(""), email},
      {emailValidation, std::nullopt, email},
      {emailValidation, QString("amina.dawa.co.ke"), email},
      {emailValidation, QString("amina@localhost"), emailAddress},
      {emailValidation, QString("amina.otieno@dawa.co"), std::nullopt},
      {emailValidation, QString("a-b_c@mail-1.dawa.health"), std::nullopt},
      {emailValidation, QString("amina@dawa.pharmacies"), emailAddress},  // final label of 10 letters
      {emailValidation, QString("amina@dawa.co\n"), emailAddress},
      {emailValidation, QString("am ina@dawa.co"), emailAddress},
      {emailValidation, QString("amína@dawa.co"), emailAddress},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("<none>").toStdString());
    // The optionals are compared whole, so a valid text must give no message at all; an empty
    // message would fail.
    EXPECT_EQ(c.validate(c.text), c.message);
  }
}

}  // namespace

/*
 * Checks single form fields independently of each other, returning the message of the first test
 * that fails.
 */
#include "configuration/src/validation.h"

#include <QRegularExpression>

Validation emptyValidation(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return QStringLiteral("Field cannot be empty");
  return std::nullopt;
}

Validation passwordValidation(const std::optional<QString>& text) {
  if (!text || text->length() < 6) return QStringLiteral("Password must have at least 6 characters");
  return std::nullopt;
}

// An absent number and an empty one get different messages: "" has length 0 and fails the second
// test.
Validation phoneValidation(const std::optional<QString>& text) {
  if (!text) return QStringLiteral("Number can't be empty");
  if (text->length() != 10) return QStringLiteral("Invalid phone number");
  return std::nullopt;
}

Validation emailValidation(const std::optional<QString>& text) {
  // \w is ASCII here (no Unicode properties), and \A...\z so that a trailing line break does not pass.
  static const QRegularExpression pattern(QStringLiteral(R"(\A[\w\-.]+@([\w\-]+\.)+[\w\-]{2,9}\z)"));
  if (!text || text->isEmpty() || !text->contains(QLatin1Char('@'))) return QStringLiteral("Please enter a valid email");
  if (!pattern.match(*text).hasMatch()) return QStringLiteral("Please enter a valid email address.");
  return std::nullopt;
}

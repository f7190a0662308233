#include "app_ui/src/sreens/auth_ui/join_password_step.h"

#include "configuration/src/validation.h"

#include <QPushButton>

namespace {

// The keyboard of every password field: nothing suggested, remembered or capitalised.
constexpr Qt::InputMethodHints kJoinPasswordKeyboard =
    Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;

}  // namespace

JoinPasswordStep::JoinPasswordStep(std::function<void()> onCreate, QWidget* parent) : JoinStepPage(parent) {
  setObjectName(QStringLiteral("JoinPasswordStep"));
  // At least six characters, as every other password form here asks and as the server insists.
  password_ = new UITextFormField(
      {
          .type = TextFieldType::password,
          .keyboardType = kJoinPasswordKeyboard,
          .textInputAction = TextInputAction::done,
          .obscureText = true,
          .autofillHints = {QStringLiteral("password")},
          .validator = [](const QString& text) { return passwordValidation(text); },
      },
      widget());
  password_->setObjectName(QStringLiteral("JoinPassword"));
  // Always hidden and without the eye: a text field that hides its text.
  confirmation_ = new UITextFormField(
      {
          .type = TextFieldType::text,
          .keyboardType = kJoinPasswordKeyboard,
          .textInputAction = TextInputAction::done,
          .obscureText = true,
          .autofillHints = {QStringLiteral("password")},
          .validator = [this](const QString& text) -> std::optional<QString> {
            if (text == password_->text()) return std::nullopt;
            return QStringLiteral("Password does not match");
          },
      },
      widget());
  confirmation_->setObjectName(QStringLiteral("JoinConfirmPassword"));

  addLabelled(QStringLiteral("Password"), password_);
  addLabelled(QStringLiteral("Confirm Password"), confirmation_);
  form_.add(password_);
  form_.add(confirmation_);
  create_ = addStepButton(QStringLiteral("Create Account"), "JoinCreateAccount", [this, onCreate = std::move(onCreate)] {
    if (validate() && onCreate) onCreate();
  });
}

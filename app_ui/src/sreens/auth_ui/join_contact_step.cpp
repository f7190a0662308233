/*
 * Builds a registration page with four inputs, each with its own validator and all gathered in one
 * group. Pressing the button validates that group and continues to the callback only if it passes.
 */
#include "app_ui/src/sreens/auth_ui/join_contact_step.h"

#include "configuration/src/validation.h"

#include <QPushButton>

JoinContactStep::JoinContactStep(std::function<void()> onNext, QWidget* parent) : JoinStepPage(parent) {
  setObjectName(QStringLiteral("JoinContactStep"));
  firstName_ = joinTextField("JoinFirstName", [](const QString& text) { return emptyValidation(text); }, widget());
  lastName_ = joinTextField("JoinLastName", [](const QString& text) { return emptyValidation(text); }, widget());
  email_ = joinTextField("JoinEmail", [](const QString& text) { return emailValidation(text); }, widget());
  // Set up directly to give it its own keyboard and filter. The digits hint merely suggests a
  // layout to on-screen keyboards and does not restrict input, hence the separate filter.
  phone_ = new UITextFormField(
      {
          .type = TextFieldType::text,
          .keyboardType = Qt::ImhDigitsOnly,
          .textInputAction = TextInputAction::done,
          .validator = [](const QString& text) { return phoneValidation(text); },
          .inputFilters = {InputFilters::digitsOnly()},
      },
      widget());
  phone_->setObjectName(QStringLiteral("JoinPhone"));

  addLabelled(QStringLiteral("First Name"), firstName_);
  addLabelled(QStringLiteral("Last Name"), lastName_);
  addLabelled(QStringLiteral("Email"), email_);
  addLabelled(QStringLiteral("Phone"), phone_);
  for (UITextFormField* field : {firstName_, lastName_, email_, phone_}) form_.add(field);
  // The callback is moved into the handler, which skips it when it is empty.
  next_ = addStepButton(QStringLiteral("Next"), "JoinContactNext", [this, onNext = std::move(onNext)] {
    if (validate() && onNext) onNext();
  });
}

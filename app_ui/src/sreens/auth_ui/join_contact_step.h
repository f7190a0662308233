#pragma once
// Registration, second step: the contact person's names, e-mail and phone.
#include "app_ui/src/sreens/auth_ui/join_step_page.h"

#include "app_ui/src/shared/inputs/ui_text_form_field.h"

class JoinContactStep : public JoinStepPage {
  Q_OBJECT
 public:
  // `onNext` runs when "Next" finds the four fields valid.
  explicit JoinContactStep(std::function<void()> onNext, QWidget* parent = nullptr);

  // Shows every field's message; true when all four pass.
  bool validate() const { return form_.validateAll(); }

  UITextFormField* firstName() const { return firstName_; }
  UITextFormField* lastName() const { return lastName_; }
  UITextFormField* email() const { return email_; }
  UITextFormField* phone() const { return phone_; }
  QPushButton* nextButton() const { return next_; }

 private:
  UITextFormField* firstName_;
  UITextFormField* lastName_;
  UITextFormField* email_;
  UITextFormField* phone_;
  QPushButton* next_;
  FormGroup form_;
};

#pragma once
// Registration, last step: the password, typed twice, and "Create Account".
#include "app_ui/src/sreens/auth_ui/join_step_page.h"

#include "app_ui/src/shared/inputs/ui_text_form_field.h"

class JoinPasswordStep : public JoinStepPage {
  Q_OBJECT
 public:
  // `onCreate` runs when "Create Account" finds both fields valid.
  explicit JoinPasswordStep(std::function<void()> onCreate, QWidget* parent = nullptr);

  bool validate() const { return form_.validateAll(); }

  UITextFormField* password() const { return password_; }
  UITextFormField* confirmation() const { return confirmation_; }
  QPushButton* createButton() const { return create_; }

 private:
  UITextFormField* password_;
  UITextFormField* confirmation_;
  QPushButton* create_;
  FormGroup form_;
};

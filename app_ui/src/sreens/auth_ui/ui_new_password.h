#pragma once
// The last password reset screen: the new password twice, each with its eye, and "Confirm".
#include "app_ui/src/sreens/auth_ui/reset_screen_parts.h"

#include <QWidget>

#include <functional>

class BigBtn;
class QLabel;
class UITextFormField;

struct UINewPasswordActions {
  std::function<void(const QString& password)> onConfirm{};
};

class UINewPassword : public QWidget {
  Q_OBJECT
 public:
  explicit UINewPassword(UINewPasswordActions actions, QWidget* parent = nullptr);

  // Takes the keyboard focus away, validates both fields, and hands the password on when they pass.
  void confirm();

  UITextFormField* passwordField() const { return password_; }
  UITextFormField* confirmationField() const { return confirmation_; }
  BigBtn* confirmButton() const { return confirm_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  UINewPasswordActions actions_;
  reset_screens::HeightGaps gaps_;
  QLabel* subtitle_;
  UITextFormField* password_;
  UITextFormField* confirmation_;
  BigBtn* confirm_;
};

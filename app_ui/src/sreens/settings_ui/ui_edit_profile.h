#pragma once
// "Edit profile": the user's e-mail (not editable) and their first name, last name and phone. The
// fields are filled once, when the screen opens; new inputs change the e-mail and the actions only,
// so what the user typed stays.

#include <QWidget>

#include <functional>

class EditAccountFrame;
class QLabel;
class UITextFormField;

struct UIEditProfileInputs {
  QString firstName{};
  QString lastName{};
  QString phone{};
  QString email{};
  std::function<void()> onBack{};
  // (first name, last name, phone) as typed.
  std::function<void(const QString&, const QString&, const QString&)> onUpdate{};
};

class UIEditProfile : public QWidget {
  Q_OBJECT
 public:
  explicit UIEditProfile(UIEditProfileInputs inputs, QWidget* parent = nullptr);
  void setInputs(UIEditProfileInputs inputs);

  // "Update": validates the form, then hands the three texts on.
  void submit();

  EditAccountFrame* frame() const { return frame_; }
  QLabel* emailText() const { return email_; }
  UITextFormField* firstNameField() const { return firstName_; }
  UITextFormField* lastNameField() const { return lastName_; }
  UITextFormField* phoneField() const { return phone_; }

 private:
  UIEditProfileInputs inputs_;
  EditAccountFrame* frame_;
  QLabel* email_;
  UITextFormField* firstName_;
  UITextFormField* lastName_;
  UITextFormField* phone_;
};

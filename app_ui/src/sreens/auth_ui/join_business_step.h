#pragma once
// Registration, third step: the business's name and address and its country.
#include "app_ui/src/sreens/auth_ui/join_step_page.h"

#include "app_ui/src/shared/inputs/ui_text_form_field.h"

#include <QStringList>

class QComboBox;

class JoinBusinessStep : public JoinStepPage {
  Q_OBJECT
 public:
  static const QStringList& countries();  // "KENYA" first, the one chosen at the start

  explicit JoinBusinessStep(std::function<void()> onNext, QWidget* parent = nullptr);

  bool validate() const { return form_.validateAll(); }
  QString country() const;

  UITextFormField* businessName() const { return businessName_; }
  UITextFormField* businessAddress() const { return businessAddress_; }
  QComboBox* countryBox() const { return country_; }
  QPushButton* nextButton() const { return next_; }

 private:
  void refreshColours();

  UITextFormField* businessName_;
  UITextFormField* businessAddress_;
  QComboBox* country_;
  QPushButton* next_;
  FormGroup form_;
};

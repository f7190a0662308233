#pragma once
// "Edit business": the logo, then the business's name, address and pharmacode. The fields are filled
// once, when the screen opens; new inputs change the logo and the actions only, so what the user
// typed stays while a new logo arrives.

#include <QWidget>

#include <functional>

class BusinessLogoArea;
class EditAccountFrame;
class UITextFormField;

struct UIEditBusinessInputs {
  std::function<void()> onBack{};
  // (business address, business name, pharmacode) as typed.
  std::function<void(const QString&, const QString&, const QString&)> onUpdate{};
  QString businessName{};
  QString businessAddress{};
  QString pharmacode{};
  QString logo{};  // the logo's address; empty when there is none
  std::function<void()> onPickLogo{};
};

class UIEditBusiness : public QWidget {
  Q_OBJECT
 public:
  explicit UIEditBusiness(UIEditBusinessInputs inputs, QWidget* parent = nullptr);
  void setInputs(UIEditBusinessInputs inputs);

  // "Update": validates the form (name and address must not be empty), then hands the texts on.
  void submit();

  EditAccountFrame* frame() const { return frame_; }
  BusinessLogoArea* logoArea() const { return logo_; }
  UITextFormField* businessNameField() const { return businessName_; }
  UITextFormField* businessAddressField() const { return businessAddress_; }
  UITextFormField* pharmacodeField() const { return pharmacode_; }

 private:
  UIEditBusinessInputs inputs_;
  EditAccountFrame* frame_;
  BusinessLogoArea* logo_;
  UITextFormField* businessName_;
  UITextFormField* businessAddress_;
  UITextFormField* pharmacode_;
};

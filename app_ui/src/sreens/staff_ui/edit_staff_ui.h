#pragma once
// Editing a staff member: names, phone, a new password (blank keeps the old one), the roles and the
// branch, on one scrolling form; "Update" hands the edited member to onSave.
#include "app_ui/src/sreens/staff_ui/show_branch_switch.h"
#include "configuration/src/staff/staff_data.h"

#include <QList>
#include <QWidget>

#include <functional>

class BigBtn;
class BranchChooserRow;
class QLabel;
class RoleChoiceChips;
class UITextFormField;

struct UIEditSaffInputs {
  QList<Branch> branches{};
  RoleList roles{};  // the catalogue
  std::function<void(const Staff&)> onSave{};
  std::function<void()> onBack{};
};

class UIEditSaff : public QWidget {
  Q_OBJECT
 public:
  UIEditSaff(Staff staff, UIEditSaffInputs inputs, QWidget* parent = nullptr);
  // New callbacks and lists; what was typed and chosen stays.
  void setInputs(UIEditSaffInputs inputs);

  const RoleList& selectedRoles() const;
  const std::optional<Branch>& selectedBranch() const;

 private:
  void prefill();
  void showLists();
  void submit();

  Staff staff_;
  UIEditSaffInputs inputs_;
  UITextFormField* _firstNameC;
  UITextFormField* _lastNameC;
  UITextFormField* _phoneC;
  UITextFormField* _passwordC;
  RoleChoiceChips* roles_;
  BranchChooserRow* branch_;
  BigBtn* update_;
};

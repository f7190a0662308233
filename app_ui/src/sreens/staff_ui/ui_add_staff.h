#pragma once
// Adding a staff member in three pages: personal details; branch and roles; password. The pages also
// change by dragging sideways. "Next" checks the page shown before moving on; "Complete" on the last
// page hands the new member to onSave. The screen never clears itself: when saving fails it keeps
// everything typed and chosen.
#include "configuration/src/staff/staff_data.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class BigBtn;
class BranchChooserRow;
class QLabel;
class RoleChoiceChips;
class SwipePages;
class UITextFormField;

struct UIAddStaffInputs {
  std::function<void(const Staff&)> onSave{};
  std::function<void()> onClose{};
  QList<Branch> branches{};
  RoleList roles{};  // the catalogue
};

class UIAddStaff : public QWidget {
  Q_OBJECT
 public:
  static constexpr int pageMoveMs = 500;

  explicit UIAddStaff(UIAddStaffInputs inputs, QWidget* parent = nullptr);
  // New callbacks and lists; what was typed and chosen stays.
  void setInputs(UIAddStaffInputs inputs);

  int pageIndex() const { return pageIndex_; }
  bool rolesError() const { return rolesError_; }
  bool branchError() const { return branchError_; }
  bool hidePassword() const { return hidePassword_; }
  const RoleList& selectedRoles() const;
  const std::optional<Branch>& selectedBranch() const;

  SwipePages* pages() const { return pages_; }

 private:
  QWidget* personalDetailsPage();
  QWidget* branchAndRolesPage();
  QWidget* passwordPage();
  void showLists();
  void _navigate();
  void movePageTo(int page);
  void showErrors();
  void showPageIndex(int page);

  UIAddStaffInputs inputs_;
  int pageIndex_ = 0;
  bool rolesError_ = false;
  bool branchError_ = false;
  bool hidePassword_ = false;

  SwipePages* pages_;
  QWidget* personalDetails_ = nullptr;  // the first form
  UITextFormField* firstName_ = nullptr;
  UITextFormField* lastName_ = nullptr;
  UITextFormField* phone_ = nullptr;
  UITextFormField* email_ = nullptr;
  QLabel* branchErrorLine_ = nullptr;
  BranchChooserRow* branch_ = nullptr;
  QLabel* rolesErrorLine_ = nullptr;
  RoleChoiceChips* roles_ = nullptr;
  UITextFormField* password_ = nullptr;  // the second form
  BigBtn* next_;
};

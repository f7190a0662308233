#pragma once
// One staff member: e-mail, phone, type and the roles granted, with "Delete staff" in the title bar
// and "Edit Staff" below. Without a member (an id no longer in the list) the texts are empty and both
// actions do nothing.

#include "configuration/src/staff/staff_data.h"

#include <QWidget>

#include <functional>
#include <optional>

class FlowLayout;
class QLabel;
class QPushButton;
class QToolButton;

struct UIStaffDetailsInputs {
  std::optional<Staff> staff{};
  std::function<void(const Staff&)> onEdit{};
  std::function<void(const Staff&)> onDelete{};
  std::function<void()> onBack{};
};

class UIStaffDetails : public QWidget {
  Q_OBJECT
 public:
  explicit UIStaffDetails(UIStaffDetailsInputs inputs, QWidget* parent = nullptr);
  void setInputs(UIStaffDetailsInputs inputs);

  QLabel* title() const { return title_; }
  QToolButton* deleteButton() const { return delete_; }
  QPushButton* editButton() const { return edit_; }
  // The chips of the roles shown, in the member's order.
  QList<QPushButton*> roleChips() const;

 private:
  UIStaffDetailsInputs inputs_;
  QLabel* title_;
  QToolButton* delete_;
  QLabel* email_;
  QLabel* phone_;
  QLabel* type_;
  QWidget* roles_;
  FlowLayout* rolesFlow_;
  QPushButton* edit_;
};

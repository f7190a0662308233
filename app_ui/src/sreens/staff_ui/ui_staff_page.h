#pragma once
// "Staff": the business's staff members, each opening its detail, with "ADD STAFF" in the title bar
// while a member can be added, and a refresh (the button or F5) that fetches the list again.

#include "configuration/src/staff/staff_data.h"

#include <QList>
#include <QWidget>

#include <functional>

class QListView;
class QPushButton;
class QToolButton;
class StaffListModel;

struct UIStaffPageInputs {
  QList<Staff> staff{};
  std::function<void(qint64 id)> onOpen{};
  std::function<void()> onAdd{};
  bool addDisabled = false;             // hides "ADD STAFF"
  std::function<void()> onRefresh{};    // starts a fetch of the list
  std::function<void()> onBack{};
};

class UIStaffPage : public QWidget {
  Q_OBJECT
 public:
  explicit UIStaffPage(UIStaffPageInputs inputs, QWidget* parent = nullptr);
  // Updates in place: the list keeps its scroll position.
  void setInputs(UIStaffPageInputs inputs);

  QListView* list() const { return list_; }
  const StaffListModel* model() const { return model_; }
  QPushButton* addButton() const { return add_; }
  QToolButton* refreshButton() const { return refresh_; }

 private:
  UIStaffPageInputs inputs_;
  QPushButton* add_;
  QToolButton* refresh_;
  QListView* list_;
  StaffListModel* model_;
};

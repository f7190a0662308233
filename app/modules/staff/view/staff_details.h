#pragma once
// "/staff/:sid": one staff member of the list, with "Delete staff" (no confirmation asked) and "Edit
// Staff". An id that is not in the list shows an empty detail whose actions do nothing.

#include "configuration/src/staff/staff_data.h"

#include <QWidget>

class ProviderContainer;
class ScreenStack;
class UIStaffDetails;
struct UIStaffDetailsInputs;

namespace platform {
class Router;
}

class StaffDetails : public QWidget {
  Q_OBJECT
 public:
  StaffDetails(ProviderContainer& container, qint64 sid, platform::Router& router, QWidget* parent = nullptr);

  UIStaffDetails* screen() const { return screen_; }
  QWidget* shown() const;

 private:
  void refresh();
  UIStaffDetailsInputs inputs(std::optional<Staff> member);
  void openEdit(const Staff& member);
  void remove(const Staff& member);

  ProviderContainer& container_;
  qint64 sid_;
  platform::Router& router_;
  ScreenStack* stack_;
  UIStaffDetails* screen_ = nullptr;
};

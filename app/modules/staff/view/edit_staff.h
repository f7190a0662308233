#pragma once
// The full-screen edit of one staff member, once the branches and the role catalogue are in; a failed
// fetch of either shows why, with "Retry".

#include "configuration/src/staff/staff_data.h"

#include <QWidget>

class ProviderContainer;
class ScreenStack;
class UIEditSaff;

namespace platform {
class Router;
}

class EditStaff : public QWidget {
  Q_OBJECT
 public:
  EditStaff(ProviderContainer& container, Staff staff, platform::Router& router, QWidget* parent = nullptr);

  UIEditSaff* screen() const { return screen_; }
  QWidget* shown() const;

 private:
  void refresh();
  void save(const Staff& staff);

  ProviderContainer& container_;
  Staff staff_;
  platform::Router& router_;
  ScreenStack* stack_;
  UIEditSaff* screen_ = nullptr;
};

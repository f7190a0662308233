#pragma once
// "/staff": the business's staff. Loading, a failed list with its reason and "Retry", then the list;
// "ADD STAFF" opens the add screen once the branches and the role catalogue are in.

#include <QWidget>

class ProviderContainer;
class ScreenStack;
class UIStaffPage;
struct UIStaffPageInputs;

namespace platform {
class Router;
}

class StaffPage : public QWidget {
  Q_OBJECT
 public:
  StaffPage(ProviderContainer& container, platform::Router& router, QWidget* parent = nullptr);

  // The list screen once the staff are in, else null.
  UIStaffPage* screen() const { return screen_; }
  // The view shown: the loading screen, the failed box or the list.
  QWidget* shown() const;

 private:
  void refresh();
  UIStaffPageInputs inputs();
  void openAdd();
  // Fetches the staff again, and whichever of the branches and the catalogue failed.
  void refetch();

  ProviderContainer& container_;
  platform::Router& router_;
  ScreenStack* stack_;
  UIStaffPage* screen_ = nullptr;
};

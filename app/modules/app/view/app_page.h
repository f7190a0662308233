#pragma once
// The frame of every signed-in screen: hands the roles, the business and branch names and the current
// location to the navigation shell. Names come from the session once it has data, and until then from
// the store, so a slow or failed silent sign-in still shows whose shop this is.
#include "configuration/src/data_models/authprops_data.h"
#include "configuration/src/data_models/business_model.h"

#include <QWidget>

#include <optional>

class ProviderContainer;
class UIRootApp;
namespace platform {
class Router;
}

class AppPage : public QWidget {
  Q_OBJECT
 public:
  // `child` is the widget showing the shell's pages; `router` is the navigation it belongs to and
  // `location` the one it is made for.
  AppPage(ProviderContainer& container, platform::Router& router, QWidget* child, const QString& location,
          QWidget* parent = nullptr);

  UIRootApp* shell() const { return shell_; }
  // The current location as the shell compares it: the path, without the web origin's root.
  QString currentLocation() const { return location_; }

 private:
  void followLocation(const QString& location);
  void refresh();

  ProviderContainer& container_;
  QString location_;
  UIRootApp* shell_;
  // Read once from the store when the page is made.
  std::optional<UserSettings> localUserSettings_;
  std::optional<Branch> localBranch_;
};

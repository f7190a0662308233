#pragma once
// The window's navigation area: shows the current router of the registry and, whenever the router
// entry is rebuilt, the new one, after dropping every dialog and loading overlay of the old navigation.
#include "platform/router/router_host.h"

class ProviderContainer;

class AppRouterHost : public platform::RouterHost {
  Q_OBJECT
 public:
  explicit AppRouterHost(ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void showCurrentRouter();

  ProviderContainer& container_;
};

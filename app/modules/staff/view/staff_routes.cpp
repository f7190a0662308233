/*
 * Pops one screen if the router can, else goes to the settings route.
 */
#include "app/modules/staff/view/staff_routes.h"

#include "platform/router/router.h"

void leaveStaffScreen(platform::Router& router) {
  if (router.canPop()) router.pop();
  else router.go(QStringLiteral("/settings"));
}

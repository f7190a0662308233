#pragma once
// The application's navigation: the route table, its redirects and the shell around signed-in screens.
// The router entry watches the route service, so every sign-in, sign-out and "update needed" builds a
// new router, which starts again at "/" and redirects; the old stack and its dialogs go with it.
#include "app/router/app_route_service.h"
#include "platform/provider.h"
#include "platform/router/route.h"
#include "platform/router/router.h"

#include <memory>
#include <vector>


// Every route of the application; pages are built with the registry `container`.
std::vector<platform::RouteNode> appRoutes(ProviderContainer& container);

// Frames a screen for the fade transition: a plain page surface when narrow, a bordered surface
// with a rounded top-left corner beside the side panel when wide.
QWidget* fadeTransitionPage(QWidget* screen);

// A router over appRoutes() that redirects with `routes` (kept weakly: a rebuilt router replaces it).
std::shared_ptr<platform::Router> buildAppRouter(ProviderContainer& container, std::shared_ptr<AppRouteService> routes);

inline const Provider<platform::Router> appRouterProvider{"appRouterProvider", [](Ref& ref) {
  return buildAppRouter(*ref.container(), ref.watch(appRouteService));
}};

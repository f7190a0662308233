/*
 * Keeps the widget on whichever router the registry holds now; the first display and each later
 * swap go through the same method.
 */
#include "app/router/app_router_host.h"

#include "app/router/app_router.h"
#include "app_ui/src/shared/placeholder/place_holder_on_context.h"

AppRouterHost::AppRouterHost(ProviderContainer& container, QWidget* parent)
    : platform::RouterHost(parent), container_(container) {
  setObjectName(QStringLiteral("AppRouterHost"));
  container_.watch(appRouterProvider, this, [this] { showCurrentRouter(); });
  showCurrentRouter();
}

void AppRouterHost::showCurrentRouter() {
  auto next = container_.read(appRouterProvider);
  // Already on show: stopping here keeps its overlays open.
  if (next.get() == router()) return;
  // Overlays are not dialogs: they would outlive the navigation that opened them.
  if (router()) dismissWindowOverlays(this);
  setRouter(std::move(next));
}

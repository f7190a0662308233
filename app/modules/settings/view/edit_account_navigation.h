#pragma once
// Where the account editing pages lead, as plain actions so the pages can be driven without a router.

#include <functional>

struct EditAccountNavigation {
  std::function<void()> goBack;  // one step back (to the settings screen)
};

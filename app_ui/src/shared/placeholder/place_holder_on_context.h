#pragma once
// Everything screens use for waits, messages and confirmations, in one include.
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/discounted_money.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/shared/placeholder/show_choice.h"
#include "app_ui/src/shared/placeholder/toast.h"

// Clears the window of everything laid over the navigation: for when the navigation is rebuilt.
inline void dismissWindowOverlays(QWidget* context) {
  dismissAllDialogs(context);
  closeAllLoading(context);
}

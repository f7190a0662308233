/*
 * Turns the state of the notification service into the inputs of one screen. The screen is made
 * empty and then given a whole new set of inputs now and at each change, so nothing has to be
 * patched in place.
 */
#include "app/modules/app/view/notifications_page.h"

#include "app/modules/app/service/notification_notifier.h"
#include "app/modules/app/view/failure_toast.h"
#include "app_ui/src/sreens/root_ui/ui_notifications.h"
#include "platform/provider.h"

#include <QVBoxLayout>

NotificationsPage::NotificationsPage(ProviderContainer& container, std::function<void()> goBack, QWidget* parent)
    : QWidget(parent), container_(container), goBack_(std::move(goBack)) {
  setObjectName(QStringLiteral("NotificationsPage"));
  screen_ = new UINotifications({}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(screen_);
  container_.watch(notificationServiceProvider, this, [this] { screen_->setInputs(inputs()); });
  screen_->setInputs(inputs());
}

UINotificationsInputs NotificationsPage::inputs() {
  using Shown = UINotificationsInputs::Shown;
  // While there is neither a list nor an error, `shown` keeps its default.
  UINotificationsInputs in{.onBack = goBack_, .onRefresh = [this] { container_.invalidate(notificationServiceProvider); }};
  const NotificationsState& state = container_.read(notificationServiceProvider)->state();
  if (const NotificationList* list = state.dataOrNull()) {
    in.shown = Shown::list;
    for (const ApiNotification& n : *list) in.lines.push_back({n.action, n.message});
  } else if (state.hasError()) {
    in.shown = Shown::failed;
    // An empty text means that the backend gave no reason, for instance when there was no
    // connection.
    in.failure = refusalReason(state.errorPtr()).value_or(QString());
  }
  return in;
}

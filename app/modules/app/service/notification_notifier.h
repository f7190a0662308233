#pragma once
// The messages the backend keeps for the business of the session's branch. Recreated with every
// session value; fetching again means a new service (the page invalidates it).
#include "app/modules/app/model/api_notification.h"
#include "app/modules/authentication/service/session_service.h"
#include "platform/async_value.h"
#include "platform/notifier.h"
#include "platform/provider.h"

#include <qcoro/qcorotask.h>

using NotificationsState = AsyncValue<NotificationList>;

class NotificationNotifier : public Notifier<NotificationsState>, public SessionService {
  Q_OBJECT
 public:
  // Starts the fetch at once when there is a session; without one the list stays loading.
  NotificationNotifier(Ref ref, std::optional<AuthData> authData);

  // GET "<messages endpoint><business id>" with the session's token (the backend answers only a
  // business's own users). Any failure becomes the error value.
  QCoro::Task<> init();
};

inline const Provider<NotificationNotifier> notificationServiceProvider{
    "notificationServiceProvider",
    [](Ref& ref) { return std::make_shared<NotificationNotifier>(ref, watchSession(ref)); }};

/*
 * Requests the business's messages at construction when there is a session. init() builds its own
 * API client for the messages base, and the answer or the exception becomes the state.
 */
#include "app/modules/app/service/notification_notifier.h"

#include "app/modules/networking/apis/http_transport_provider.h"
#include "configuration/src/environment.h"
#include "platform/launch.h"
#include "platform/lifetime.h"

NotificationNotifier::NotificationNotifier(Ref ref, std::optional<AuthData> authData)
    : Notifier<NotificationsState>(NotificationsState::loading()), SessionService(std::move(ref), std::move(authData)) {
  if (hasSession()) platform::launch(init(), "notifications");
}

QCoro::Task<> NotificationNotifier::init() {
  auto self = platform::alive(this);
  // The messages endpoint lies beside the API, not under it: its own base, the business id after it.
  QString base = AppConfig::instance().messagesBaseUrl;
  // The path brings its own slash: a base ending in "/messages/" and business 42 give
  // "/messages/42", not a double slash.
  if (base.endsWith(QLatin1Char('/'))) base.chop(1);
  // Needs a session, since authData is dereferenced unchecked; the constructor launches init()
  // only when there is one.
  const std::optional<Business>& business = authData->branch.business;
  const QString path = QLatin1Char('/') + (business ? QString::number(business->id) : QStringLiteral("null"));
  const ApiProvider client(base, ref.read(httpTransportProvider), authData->branch.id);
  const QString accessToken = token();
  try {
    const Json answer = co_await client.get(path, accessToken);
    // The notifier may have been destroyed during the request; its state must not be touched then.
    if (!self) co_return;
    setState(NotificationsState::data(ApiNotification::fromSidApi(answer)));
  } catch (...) {
    if (self) setState(NotificationsState::error(std::current_exception()));
  }
}

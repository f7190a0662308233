/*
 * Starts one request for the orders summary when there is a session and turns its outcome, parsed
 * figures or caught exception, into the notifier's state.
 */
#include "app/modules/dashboard/service/dashboard_service_notifier.h"

#include "platform/launch.h"
#include "platform/lifetime.h"

DashBoardServiceNotifier::DashBoardServiceNotifier(Ref ref, std::optional<AuthData> authData)
    : Notifier<HomeService>(HomeService::loading()), SessionService(std::move(ref), std::move(authData)) {
  if (hasSession()) platform::launch(init(), "dashboard");
}

QCoro::Task<> DashBoardServiceNotifier::init() {
  auto self = platform::alive(this);
  const QString path = QStringLiteral("/orders/analytics");
  const QString accessToken = token();
  try {
    const Json answer = co_await api.get(path, accessToken);
    // The notifier can be discarded while the request is pending, so its state is touched only
    // after this check.
    if (!self) co_return;
    OrdersAnalytics analytics = OrdersAnalytics::fromJson(answer);
    setState(state().copyWith(AsyncValue<OrdersAnalytics>::data(std::move(analytics))));
  } catch (...) {
    if (self) setState(state().copyWith(AsyncValue<OrdersAnalytics>::error(std::current_exception())));
  }
}

#pragma once
// Fetches the branch's sales summary once for the dashboard. It is never refetched in place: a refresh
// discards the service (invalidate) and the new one fetches again, as does every new session value.
#include "app/modules/authentication/service/session_service.h"
#include "app/modules/dashboard/model/home_service.h"
#include "platform/notifier.h"
#include "platform/provider.h"

#include <qcoro/qcorotask.h>

class DashBoardServiceNotifier : public Notifier<HomeService>, public SessionService {
  Q_OBJECT
 public:
  // Starts the fetch at once when there is a session; without one the summary stays loading.
  DashBoardServiceNotifier(Ref ref, std::optional<AuthData> authData);

  // GET "/orders/analytics". A failed request or an answer that does not convert becomes the error
  // value, so the dashboard can offer to fetch again instead of spinning.
  QCoro::Task<> init();
};

inline const Provider<DashBoardServiceNotifier> dashboardServiceProvider{"dashboardServiceProvider", [](Ref& ref) {
  return std::make_shared<DashBoardServiceNotifier>(ref, watchSession(ref));
}};

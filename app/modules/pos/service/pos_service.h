#pragma once
// The branch's point-of-sale history. Recreated with every session value, so a branch switch shows
// that branch's sales.

#include "app/modules/authentication/service/session_service.h"
#include "app/modules/pos/model/pos_state.h"
#include "platform/notifier.h"
#include "platform/provider.h"

#include <qcoro/qcorotask.h>

class PosServiceNotifier : public Notifier<PosState>, public SessionService {
  Q_OBJECT
 public:
  // Starts `init` at once when there is a session; without one the sales stay loading.
  PosServiceNotifier(Ref ref, std::optional<AuthData> authData);

  // GET "/pos" answers the newest page of sales; the older pages follow ("/pos?before=<oldest id>&
  // limit=...") until an empty one. On a first load the newest page shows at once and the whole
  // history replaces it at the end; a refresh stops at the first page that reaches a sale already held
  // and keeps the older ones, so a sale costs one request, not the whole year.
  // A failure leaves sales already shown as they are; a failed first fetch becomes the error value
  // (the tab offers a retry). The task then throws.
  // A newer init supersedes an older one still walking back.
  QCoro::Task<> init();

  // True once the data holds the whole history (not just the newest page of a first load).
  bool holdsWholeHistory() const { return m_whole; }

  // Size of the older pages asked for while walking back: each is converted on the window's thread
  // between two answers, so it stays small enough never to stall the window (about 2 MB of JSON).
  static constexpr int kOlderPageSize = 1000;

 private:
  quint64 m_generation = 0;
  bool m_whole = false;  // the data holds the whole history, not just its newest page
};

inline const Provider<PosServiceNotifier> posServiceProvider{"posServiceProvider", [](Ref& ref) {
  return std::make_shared<PosServiceNotifier>(ref, watchSession(ref));
}};

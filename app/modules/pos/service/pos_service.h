#pragma once
// The branch's point-of-sale history, a page at a time. Recreated with every session value, so a branch
// switch shows that branch's sales.

#include "app/modules/authentication/service/session_service.h"
#include "app/modules/pos/model/pos_state.h"
#include "platform/notifier.h"
#include "platform/provider.h"

#include <QDate>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class PosServiceNotifier : public Notifier<PosState>, public SessionService {
  Q_OBJECT
 public:
  // Starts `init` at once when there is a session; without one the sales stay loading.
  PosServiceNotifier(Ref ref, std::optional<AuthData> authData);

  // GET "/pos": the newest page of sales. A first load shows it as the history; a refresh joins it to
  // the sales held (the held ones older than the page stay, the page replaces the rest), unless the
  // page does not reach back to them (then it starts the history afresh). A page shorter than a full
  // one is the whole history.
  // A failure leaves sales already shown as they are; a failed first fetch becomes the error value
  // (the tab offers a retry). The task then throws. A newer init supersedes one still on its way, and
  // any older page being fetched.
  QCoro::Task<> init();

  // The page before the oldest sale held ("/pos?before=<oldest id>&limit=<page>"), joined below the
  // held ones. Does nothing while one is on its way, before the first page, or once the history is
  // whole. A failure shows as the older sales' error (a retry calls this again); the task then throws.
  QCoro::Task<> loadOlder();

  // Asks for older pages, one after another, until the held sales reach back past `day` (so that day
  // is held whole) or the history is whole. `progress` hears the share of the days between the newest
  // sale and `day` held so far (0 to 100); `cancelled` is asked between pages and stops the walk there.
  // A failed page throws.
  QCoro::Task<> holdBackTo(QDate day, std::function<void(int percent)> progress, std::function<bool()> cancelled);

  // True once the held sales are the whole history.
  bool holdsWholeHistory() const { return state().sales.hasData() && state().older == OlderSales::none; }

  // Sales in one page (the backend's default page size, which "/pos" alone answers). A page is
  // converted off the window's thread once long; its full records are dropped once made compact.
  static constexpr int kPageSize = 1000;

 private:
  QCoro::Task<std::vector<SoldSale>> fetchPage(QString path);

  quint64 m_generation = 0;
  std::shared_ptr<SoldSaleCompactor> m_compactor = std::make_shared<SoldSaleCompactor>();
};

inline const Provider<PosServiceNotifier> posServiceProvider{"posServiceProvider", [](Ref& ref) {
  return std::make_shared<PosServiceNotifier>(ref, watchSession(ref));
}};

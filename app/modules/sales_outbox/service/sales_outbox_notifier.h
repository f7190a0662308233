#pragma once
// Counter sales, delivered exactly once. Each sale is written to the outbox before it is sent with
// its own "client_sale_id"; the backend records one sale per id and answers a repeat with its first
// answer, so a sale whose answer was lost is simply sent again.
//
// The sender drains the outbox oldest first, one sale at a time, for the signed-in user and branch
// only (their token, their X-Branch-Id): another user's sales wait for that user. It drains when a
// sale is placed, when the service is created, when the page sees the backend answer again, and,
// while sales wait after a failure, every 30 s at first and less often while failures go on.

#include "app/modules/authentication/service/session_service.h"
#include "app/modules/sales_outbox/model/outbox_state.h"
#include "app/modules/sales_outbox/model/sale_outcome.h"
#include "app/modules/sales_outbox/model/sales_outbox_store.h"
#include "app/modules/sales_outbox/service/sales_outbox_store_provider.h"
#include "platform/backoff.h"
#include "platform/notifier.h"
#include "platform/provider.h"

#include <QHash>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

class SaleWait;

class SalesOutboxNotifier : public Notifier<OutboxState>, public SessionService {
  Q_OBJECT
 public:
  // How long a checkout waits for its sale before it reports it kept offline (the sale goes on).
  static constexpr std::chrono::seconds kCheckoutWait{10};
  // A send unanswered for this long counts as failed; a late answer is still recorded.
  static constexpr std::chrono::seconds kSendWait{20};
  // The waits between attempts while the backend cannot be reached.
  static constexpr std::chrono::seconds kRetryFirst{30};
  static constexpr std::chrono::minutes kRetryLimit{5};

  // With a session: reads this user's and branch's unsent sales and starts sending them.
  SalesOutboxNotifier(Ref ref, std::optional<AuthData> authData, std::shared_ptr<SalesOutboxStore> store);
  ~SalesOutboxNotifier() override;

  // Adds "client_sale_id" and "sold_at" to the body of POST "/pos/place", writes the sale to the
  // outbox (throws SalesOutboxUnavailable, nothing sent, when it cannot), then sends it after any
  // older sale. Completes with sent, or savedOffline when the backend cannot be reached (no
  // connection, no answer in time, a server fault); a 400 marks the sale refused and throws its
  // BadRequestException. `labels` ([{"name", "brand"}] per line) let the history show the sale.
  QCoro::Task<SaleOutcome> place(Json body, Json labels);

  // Sends the oldest waiting sale now unless one is on its way.
  void drain();
  bool isSending() const { return inFlight_; }

 signals:
  // Sales reached the backend during a drain that has now emptied the outbox: the stock counts
  // and the history are out of date.
  void synced();
  // The backend refused a sale the counter had already completed offline.
  void saleRefused(const QString& reason);

 private:
  enum class Answer { sent, refused, failed };
  QCoro::Task<> send(OutboxSale sale, quint64 attempt);
  void answered(const QString& clientSaleId, quint64 attempt, Answer answer, const QString& body);
  // Stops for now: every checkout still waiting is told its sale is kept, and a retry is planned.
  void stopForNow();
  void decide(const QString& clientSaleId, SaleOutcome outcome, std::optional<QString> refusal = std::nullopt);

  std::shared_ptr<SalesOutboxStore> store_;
  QHash<QString, QPointer<SaleWait>> waits_;  // checkouts waiting, by client sale id
  platform::Backoff backoff_{kRetryFirst, kRetryLimit};
  QPointer<QObject> retryTimer_;
  QPointer<QObject> sendTimer_;
  bool inFlight_ = false;
  bool sentThisDrain_ = false;
  bool dying_ = false;  // watchers are not told of changes made while this service goes
  quint64 attempts_ = 0;  // numbers the sends; an answer to an older one does not move the drain
};

inline const Provider<SalesOutboxNotifier> salesOutboxServiceProvider{
    "salesOutboxServiceProvider", [](Ref& ref) {
      auto store = ref.watch(salesOutboxStoreProvider);  // a file opened anew is read anew
      return std::make_shared<SalesOutboxNotifier>(ref, watchSession(ref), std::move(store));
    }};

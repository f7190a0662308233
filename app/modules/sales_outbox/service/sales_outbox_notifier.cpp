#include "app/modules/sales_outbox/service/sales_outbox_notifier.h"

#include "app/modules/sales_outbox/service/sale_wait.h"
#include "platform/clock.h"
#include "platform/launch.h"
#include "platform/lifetime.h"
#include "platform/timers.h"

#include <QLoggingCategory>
#include <QUuid>

#include <qcoro/qcorosignal.h>

Q_LOGGING_CATEGORY(lcSalesOutbox, "SalesOutbox")

namespace {

struct DeleteLater {
  void operator()(QObject* object) const { object->deleteLater(); }
};

// The refusal as the history shows it: the backend's {"message"}, else the answer as it came.
QString refusalText(const QString& answerBody) {
  const Json body = Json::parse(answerBody.toStdString(), nullptr, false);
  if (body.is_object()) {
    const auto message = body.find("message");
    if (message != body.end() && message->is_string()) return QString::fromStdString(message->get<std::string>());
  }
  return answerBody.trimmed();
}

// A store that fails after the sale was taken must not stop the counter: the sale is then sent
// again later (the backend records it once) and the failure is logged.
template <typename Write>
void recordOrLog(const char* what, Write write) {
  try {
    write();
  } catch (const SalesOutboxUnavailable& failed) {
    qCWarning(lcSalesOutbox).noquote() << what << failed.message();
  }
}

}  // namespace

SalesOutboxNotifier::SalesOutboxNotifier(Ref ref, std::optional<AuthData> authData,
                                         std::shared_ptr<SalesOutboxStore> store)
    : Notifier<OutboxState>(OutboxState{}), SessionService(std::move(ref), std::move(authData)), store_(std::move(store)) {
  if (!hasSession()) return;
  try {
    setState(OutboxState{store_->unsent(this->authData->user.userId, this->authData->branch.id)});
  } catch (const SalesOutboxUnavailable& failed) {
    qCWarning(lcSalesOutbox).noquote() << failed.message();
  }
  drain();
}

SalesOutboxNotifier::~SalesOutboxNotifier() {
  // The checkouts still waiting are told their sale is kept; it goes with the next session of its user.
  dying_ = true;
  const QList<QString> waiting = waits_.keys();
  for (const QString& id : waiting) decide(id, SaleOutcome::savedOffline);
}

QCoro::Task<SaleOutcome> SalesOutboxNotifier::place(Json body, Json labels) {
  if (!authData) throw SalesOutboxUnavailable(QStringLiteral("Sign in again to sell"));
  OutboxSale sale;
  sale.clientSaleId = QUuid::createUuid().toString(QUuid::WithoutBraces);
  sale.userId = authData->user.userId;
  sale.branchId = authData->branch.id;
  sale.soldAt = platform::Clock::now().toUTC();
  sale.body = QByteArray::fromStdString(withSaleIdentity(std::move(body), sale.clientSaleId, sale.soldAt).dump());
  sale.labels = std::move(labels);
  store_->add(sale);  // before anything is sent

  OutboxState next = state();
  next.unsent.push_back(sale);
  setState(std::move(next));

  const std::unique_ptr<SaleWait, DeleteLater> wait(new SaleWait);
  waits_.insert(sale.clientSaleId, wait.get());
  platform::Timers::singleShot(kCheckoutWait, wait.get(), [self = platform::alive(this), id = sale.clientSaleId] {
    if (self) self->decide(id, SaleOutcome::savedOffline);
  });
  drain();
  if (!wait->isDecided()) co_await qCoro(wait.get(), &SaleWait::done);
  if (wait->refusal()) throw BadRequestException(*wait->refusal());
  co_return wait->outcome();
}

void SalesOutboxNotifier::drain() {
  if (!authData || inFlight_) return;
  delete retryTimer_;
  const auto next = std::find_if(state().unsent.begin(), state().unsent.end(),
                                 [](const OutboxSale& sale) { return sale.isQueued(); });
  if (next == state().unsent.end()) {
    backoff_.reset();
    if (std::exchange(sentThisDrain_, false)) emit synced();
    return;
  }
  inFlight_ = true;
  const quint64 attempt = ++attempts_;
  sendTimer_ = platform::Timers::singleShot(kSendWait, this, [this, attempt] {
    if (attempt == attempts_) stopForNow();
  });
  platform::launch(send(*next, attempt), "outbox send");
}

QCoro::Task<> SalesOutboxNotifier::send(OutboxSale sale, quint64 attempt) {
  auto self = platform::alive(this);
  const std::shared_ptr<SalesOutboxStore> store = store_;  // the answer is kept even if this service goes
  const ApiProvider client = api;
  const QString accessToken = token();
  const QString path = QStringLiteral("/pos/place");
  std::optional<Json> body = Json::parse(sale.body.begin(), sale.body.end());
  // The counter already called it sold: the backend records it even if the shelf ran out meanwhile.
  if (sale.soldOffline) (*body)["sold_offline"] = true;
  Answer answer = Answer::failed;
  QString answerBody;
  try {
    co_await client.post(path, body, accessToken);
    answer = Answer::sent;
  } catch (const BadRequestException& refused) {
    answer = Answer::refused;
    answerBody = refused.message();
  } catch (const std::exception& failed) {
    qCInfo(lcSalesOutbox).noquote() << "sale" << sale.clientSaleId << "kept:" << failed.what();
  }
  if (answer == Answer::sent) recordOrLog("sent", [&] { store->markSent(sale.clientSaleId); });
  if (answer == Answer::refused)
    recordOrLog("refused", [&] { store->markRefused(sale.clientSaleId, refusalText(answerBody)); });
  if (self) self->answered(sale.clientSaleId, attempt, answer, answerBody);
}

void SalesOutboxNotifier::answered(const QString& clientSaleId, quint64 attempt, Answer answer, const QString& body) {
  if (answer != Answer::failed) {
    const bool checkoutWaits = waits_.contains(clientSaleId);
    OutboxState next = state();
    const auto at = std::find_if(next.unsent.begin(), next.unsent.end(),
                                 [&](const OutboxSale& sale) { return sale.clientSaleId == clientSaleId; });
    const bool soldOffline = at != next.unsent.end() && at->soldOffline;
    if (at != next.unsent.end()) {
      // A refused sale the counter already completed stays in sight; any other leaves the outbox view.
      if (answer == Answer::refused && soldOffline && !checkoutWaits) {
        at->status = OutboxSale::Status::refused;
        at->reason = refusalText(body);
      } else {
        next.unsent.erase(at);
      }
      setState(std::move(next));
    }
    if (answer == Answer::sent) {
      sentThisDrain_ = true;
      decide(clientSaleId, SaleOutcome::sent);
    } else if (checkoutWaits) {
      decide(clientSaleId, SaleOutcome::savedOffline, body);
    } else if (soldOffline) {
      emit saleRefused(refusalText(body));
    }
  }
  if (attempt != attempts_ || !inFlight_) return;  // an answer to a send the drain gave up on
  inFlight_ = false;
  delete sendTimer_;
  if (answer == Answer::failed) {
    stopForNow();
    return;
  }
  backoff_.reset();
  drain();
}

void SalesOutboxNotifier::stopForNow() {
  inFlight_ = false;
  ++attempts_;
  delete sendTimer_;
  const QList<QString> waiting = waits_.keys();
  for (const QString& id : waiting) decide(id, SaleOutcome::savedOffline);
  delete retryTimer_;
  retryTimer_ = platform::Timers::singleShot(backoff_.next(), this, [this] { drain(); });
}

void SalesOutboxNotifier::decide(const QString& clientSaleId, SaleOutcome outcome, std::optional<QString> refusal) {
  const QPointer<SaleWait> wait = waits_.take(clientSaleId);
  if (!wait) return;
  if (outcome == SaleOutcome::savedOffline && !refusal) {
    // The counter reports the sale done: should the backend refuse it later, it must stay in sight.
    recordOrLog("sold offline", [&] { store_->markSoldOffline(clientSaleId); });
    if (!dying_) {
      OutboxState next = state();
      for (OutboxSale& sale : next.unsent)
        if (sale.clientSaleId == clientSaleId) sale.soldOffline = true;
      setState(std::move(next));
    }
  }
  wait->decide(outcome, std::move(refusal));
}

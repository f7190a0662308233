#pragma once
// The list fetches the services share: GET a list, convert it (off the window's thread when
// long) and publish it in one field of the service's state.
//
// Fetches of one list may overlap (a refresh after placing a bid order while the first fetch is still
// on its way). The answer to the newest request shown so far wins: an answer to an older request that
// arrives later is dropped, since it may predate the change the refresh was asked for.

#include "app/modules/networking/apis/api_provider.h"
#include "app/modules/networking/apis/list_answer.h"
#include "platform/async_value.h"
#include "platform/lifetime.h"
#include "platform/notifier.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>

// Numbers the requests of one list and tells whether an answer may still be shown.
class AnswerOrder {
 public:
  quint64 ask() { return ++m_asked; }
  // True (and remembered) unless the answer to a later request is already shown.
  bool mayShow(quint64 ticket) {
    if (ticket < m_shown) return false;
    m_shown = ticket;
    return true;
  }

 private:
  quint64 m_asked = 0;
  quint64 m_shown = 0;
};

// GETs `path` and puts the converted list into `field` as data. A failure becomes the field's error
// value unless the list is already shown (it then stays), and is thrown. Nothing of `service` or
// `order` is touched once the service has been discarded.
template <class State, class List>
QCoro::Task<> fetchList(Notifier<State>* service, AsyncValue<List> State::*field, AnswerOrder* order,
                        ApiProvider client, QString path, QString token, List (*convert)(const QByteArray&)) {
  auto self = platform::alive(service);
  const quint64 ticket = order->ask();
  try {
    QByteArray answer = co_await client.getBody(path, token);
    if (!self) co_return;
    List list = co_await convertListAnswer(std::move(answer), convert);
    if (!self || !order->mayShow(ticket)) co_return;
    State next = service->state();
    next.*field = AsyncValue<List>::data(std::move(list));
    service->setState(std::move(next));
  } catch (...) {
    if (self && !(service->state().*field).hasData()) {
      State next = service->state();
      next.*field = AsyncValue<List>::error(std::current_exception());
      service->setState(std::move(next));
    }
    throw;
  }
}

// Runs `first`, and when it has completed, `second`: a failure of the first does not stop the second
// (each list shows its own error). The first failure is thrown at the end. `second` is not started once
// `owner` has been destroyed.
QCoro::Task<> fetchInTurn(QPointer<QObject> owner, std::function<QCoro::Task<>()> first,
                          std::function<QCoro::Task<>()> second);

// Awaits the refresh that follows a change the backend has made. Its failure is logged, not thrown:
// the change itself succeeded, and the lists shown stay as they were.
QCoro::Task<> refreshAfterChange(QCoro::Task<> refresh, const char* what);

#include "app/modules/pos/service/pos_service.h"

#include "app/modules/networking/apis/list_answer.h"
#include "platform/launch.h"
#include "platform/lifetime.h"

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace {

// The day of the oldest dated sale held.
std::optional<QDate> oldestHeldDay(const SalesList& sales) {
  for (const SoldSale& sale : sales)
    if (sale.orderDate && sale.orderDate->isValid()) return sale.orderDate->date();
  return std::nullopt;
}

// Where the history stands after a page: a page shorter than a full one was the last.
OlderSales olderAfter(std::size_t pageSize) {
  return pageSize < std::size_t(PosServiceNotifier::kPageSize) ? OlderSales::none : OlderSales::more;
}

}  // namespace

PosServiceNotifier::PosServiceNotifier(Ref ref, std::optional<AuthData> authData)
    : Notifier<PosState>(PosState::loading()), SessionService(std::move(ref), std::move(authData)) {
  if (hasSession()) platform::launch(init(), "pos history");
}

QCoro::Task<std::vector<SoldSale>> PosServiceNotifier::fetchPage(QString path) {
  // Nothing of this service is touched after the answer: it may be gone by then.
  const ApiProvider client = api;
  // Each sale's full record lives only while it is made compact (on the worker for a long answer).
  auto convert = [compactor = m_compactor](const QByteArray& answer) { return compactor->compactAnswer(answer); };
  QByteArray body = co_await client.getBody(path, token());
  co_return co_await convertListAnswer(std::move(body), convert);
}

QCoro::Task<> PosServiceNotifier::init() {
  auto self = platform::alive(this);
  const quint64 generation = ++m_generation;
  // An older page on its way is superseded: the list may ask for it again.
  if (state().older == OlderSales::loading) setState(state().withOlder(OlderSales::more));
  std::vector<SoldSale> page;
  try {
    page = co_await fetchPage(QStringLiteral("/pos"));
  } catch (...) {
    // Sales already shown stay; only a first fetch turns into the error the tab offers to retry.
    if (self && generation == m_generation && !state().sales.hasData())
      setState(state().copyWith(AsyncValue<SalesList>::error(std::current_exception())));
    throw;
  }
  if (!self || generation != m_generation) co_return;

  const OlderSales olderOfPage = olderAfter(page.size());
  const SalesList* held = state().sales.dataOrNull();
  const std::optional<qint64> pageOldest = page.empty() ? std::nullopt : page.front().id;
  // The page joins the held sales when it reaches back to them; a sale held newer than the page's
  // oldest is replaced by the page's own record of it.
  const bool joins = held && !held->empty() && olderOfPage == OlderSales::more && pageOldest && held->newest().id &&
                     *held->newest().id >= *pageOldest;
  if (joins) {
    const OlderSales olderHeld = state().older == OlderSales::loading ? OlderSales::more : state().older;
    setState(state().copyWith(AsyncValue<SalesList>::data(held->olderThanThenNewer(*pageOldest, std::move(page))),
                              olderHeld));
  } else {
    setState(state().copyWith(AsyncValue<SalesList>::data(SalesList(std::move(page))), olderOfPage));
  }
}

QCoro::Task<> PosServiceNotifier::loadOlder() {
  const SalesList* held = state().sales.dataOrNull();
  if (!held || state().older == OlderSales::loading || state().older == OlderSales::none) co_return;
  if (held->empty() || !held->oldest().id) {  // nothing to go on from
    setState(state().withOlder(OlderSales::none));
    co_return;
  }
  auto self = platform::alive(this);
  const quint64 generation = m_generation;
  const qint64 oldest = *held->oldest().id;
  setState(state().withOlder(OlderSales::loading));
  std::vector<SoldSale> page;
  try {
    page = co_await fetchPage(QStringLiteral("/pos?before=%1&limit=%2").arg(oldest).arg(kPageSize));
  } catch (...) {
    if (self && generation == m_generation)
      setState(state().withOlder(OlderSales::failed, platform::describeException(std::current_exception())));
    throw;
  }
  if (!self || generation != m_generation) co_return;
  const OlderSales older = olderAfter(page.size());
  // Only sales older than those held join (a backend that repeats one is not believed twice).
  std::erase_if(page, [oldest](const SoldSale& sale) { return !sale.id || *sale.id >= oldest; });
  const SalesList joined = page.empty() ? *state().sales.dataOrNull() : state().sales.dataOrNull()->withOlder(std::move(page));
  setState(state().copyWith(AsyncValue<SalesList>::data(joined), older));
}

QCoro::Task<> PosServiceNotifier::holdBackTo(QDate day, std::function<void(int)> progress,
                                             std::function<bool()> cancelled) {
  auto self = platform::alive(this);
  for (;;) {
    if (!self) co_return;
    const PosState& now = state();
    const SalesList* held = now.sales.dataOrNull();
    if (!held) throw std::runtime_error("the sales history is still loading");
    const std::optional<QDate> oldestDay = oldestHeldDay(*held);
    if (now.older == OlderSales::none || (oldestDay && *oldestDay < day)) break;
    if (progress && oldestDay && !held->empty() && held->newest().orderDate) {
      const qint64 span = std::max<qint64>(1, day.daysTo(held->newest().orderDate->date()));
      progress(int(std::clamp<qint64>(100 * oldestDay->daysTo(held->newest().orderDate->date()) / span, 0, 99)));
    }
    if (cancelled && cancelled()) co_return;
    if (now.older == OlderSales::loading) {
      // The list's own page is on its way: wait for it (looking again now and then, in case this
      // service goes meanwhile).
      co_await qCoro(static_cast<NotifierBase*>(this), &NotifierBase::changed, std::chrono::milliseconds(250));
      continue;
    }
    co_await loadOlder();
  }
  if (progress) progress(100);
}

#include "app/modules/pos/service/pos_service.h"

#include "platform/launch.h"
#include "platform/lifetime.h"

#include <deque>

namespace {

// Where the sale numbered `id` is in `sales`, searching from the newest end (a refresh meets the
// sales it already holds within its first page).
std::optional<std::size_t> positionOf(const SalesList& sales, qint64 id) {
  for (std::size_t i = sales.size(); i-- > 0;)
    if (sales[i].id == id) return i;
  return std::nullopt;
}

}  // namespace

PosServiceNotifier::PosServiceNotifier(Ref ref, std::optional<AuthData> authData)
    : Notifier<PosState>(PosState::loading()), SessionService(std::move(ref), std::move(authData)) {
  if (hasSession()) platform::launch(init(), "pos history");
}

QCoro::Task<> PosServiceNotifier::init() {
  auto self = platform::alive(this);
  const quint64 generation = ++m_generation;
  const QString accessToken = token();
  const ApiProvider client = api;
  QString path = QStringLiteral("/pos");

  // Pages arrive newest first; each is oldest first. The walk stops at an empty page, or as soon as
  // a page reaches back to a sale already held: the older sales held are kept as they are.
  std::deque<std::vector<DataOrderItem>> pages;
  std::size_t fetched = 0;
  SalesList keptOlder;
  try {
    for (;;) {
      const Json answer = co_await client.get(path, accessToken);
      if (!self || generation != m_generation) co_return;
      std::vector<DataOrderItem> page = DataOrderItem::fromSidApi(answer);
      if (page.empty()) break;
      const std::optional<qint64> oldest = page.front().id;
      fetched += page.size();
      pages.push_front(std::move(page));

      const SalesList* held = state().sales.dataOrNull();
      if (held && m_whole && oldest) {
        if (const auto at = positionOf(*held, *oldest)) {
          keptOlder = SalesList(std::vector<DataOrderItem>(held->begin(), held->begin() + std::ptrdiff_t(*at)));
          break;
        }
      }
      // A first load shows the newest sales while the older ones are still coming.
      if (!held && pages.size() == 1)
        setState(state().copyWith(AsyncValue<SalesList>::data(SalesList(pages.front()))));
      if (!oldest) break;  // no cursor to go on from
      path = QStringLiteral("/pos?before=%1&limit=%2").arg(*oldest).arg(kOlderPageSize);
    }
  } catch (...) {
    // Sales already shown stay; only a first fetch turns into the error the tab offers to retry.
    if (self && generation == m_generation && !state().sales.hasData())
      setState(state().copyWith(AsyncValue<SalesList>::error(std::current_exception())));
    throw;
  }

  std::vector<DataOrderItem> all;
  all.reserve(keptOlder.size() + fetched);
  all.insert(all.end(), keptOlder.begin(), keptOlder.end());
  for (auto& page : pages) std::move(page.begin(), page.end(), std::back_inserter(all));
  m_whole = true;
  setState(state().copyWith(AsyncValue<SalesList>::data(SalesList(std::move(all)))));
}

// The dashboard's sales summary of the branch the caller works in.

#include "server/http/analytics_summary.h"
#include "server/http/routes.h"
#include "server/http/shop_zone.h"
#include "server/store/account_store.h"
#include "server/store/sale_store.h"
#include "server/store/stock_store.h"

namespace selvarinex::server {

namespace {
// A supplier's main branch is where its trade happens: its dashboard counts what it supplied too.
bool countsSupplied(Call& call, Id branchId) {
  if (call.caller().isPharmacy()) return false;
  const auto branch = AccountStore(call.db(), call.now()).branch(branchId);
  return branch && branch->main;
}

void salesSummary(Call& call) {
  const Id businessId = call.caller().businessId;
  const Id branchId = call.branchId();
  const bool withSupplied = countsSupplied(call, branchId);
  SummaryFigures figures;
  figures.nowMs = call.now();
  figures.utcOffsetMinutes = shopZone(call).utcOffsetMinutes;
  const SummaryWindow window = summaryWindow(figures.nowMs, figures.utcOffsetMinutes);
  SaleStore sales(call.db(), call.now());
  figures.days =
      sales.byDay(businessId, branchId, window.fromMs, window.toMs, figures.utcOffsetMinutes, withSupplied);
  figures.allTime = sales.allTime(businessId, branchId, withSupplied);
  figures.stockLines = StockStore(call.db(), call.now()).countLines(businessId, branchId);
  call.reply(salesSummaryJson(figures));
}
}  // namespace

// Every signed-in user sees the dashboard of the branch they work in.
void registerAnalyticsRoutes(Routes& routes) {
  routes.api.get("/orders/analytics", Access::signedIn(), salesSummary);
}

}  // namespace selvarinex::server

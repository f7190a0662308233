/*
 * Looks up the caller's business for its time zone and falls back to the default zone when the
 * business is not found.
 */
#include "server/http/shop_zone.h"

#include "server/store/account_store.h"

namespace selvarinex::server {

BusinessTimeZone shopZone(Call& call) {
  const auto business = AccountStore(call.db(), call.now()).business(call.caller().businessId);
  if (!business) return defaultTimeZone();
  return {business->timeZone, business->utcOffsetMinutes};
}

}  // namespace selvarinex::server

#pragma once

#include "server/auth/caller.h"
#include "server/common/ids.h"
#include "server/store/database.h"

namespace selvarinex::server {

// What an accepted bid turns into: a PENDING order of the branch that asked, with the bidder, for
// the item's quantity at the offered unit price (VAT included in it: the line carries no VAT of
// its own), paid on credit ("CEDIT"), delivered in the morning ("MORNING", "INTERNAL") of the shop's
// next day. From there the orders' life cycle takes it: the distributor's answer takes the units.
//
// Accepts the bid for the pharmacy's branch inside the caller's transaction and gives the id of the
// order placed; the bid order closes once every item has its accepted bid. 404 for a bid of another
// business or branch, 409 when the item already has an accepted bid (another acceptance won) or its
// bid order is closed; 400 when the bidder's main branch holds fewer unexpired units of the product
// than the item asks for (naming both figures), or the two are on different sides of the test sandbox.
Id acceptBid(Connection& connection, long long nowMs, const Caller& caller, Id branchId, Id bidId,
             int utcOffsetMinutes);

}  // namespace selvarinex::server

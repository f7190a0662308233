#pragma once

#include <string>

#include "server/common/ids.h"
#include "server/http/pos_sale.h"

namespace selvarinex::server {

// A digest of everything a checkout asks for, read into cents and ids, with the branch it sells
// from. Two deliveries of one sale give the same digest however their JSON is spelt (500 or 500.0,
// key order, the seller's name, which is not recorded); another sale sent under the same till id
// gives another.
std::string saleFingerprint(const SaleRequest& sale, Id branchId);

}  // namespace selvarinex::server

#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/store/distributor_store.h"
#include "server/store/order_stock_store.h"

namespace selvarinex::server {

// The buying screen's records. A catalogue entry carries its units and price as JSON texts, which is
// how the screen reads them, and the VAT per unit as a number with a fraction, or null when untaxed.
nlohmann::ordered_json distributorJson(const DistributorRow& distributor);
nlohmann::ordered_json catalogueEntryJson(const CatalogueEntry& entry);

// A distributor's whole catalogue (tens of thousands of entries), each with the bytes
// catalogueEntryJson gives.
std::string distributorCatalogueAnswer(const std::vector<CatalogueEntry>& entries);

}  // namespace selvarinex::server

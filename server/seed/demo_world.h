#pragma once

#include <string>

#include "server/common/ids.h"

namespace selvarinex::server {

struct DemoBusiness {
  Id id = 0;
  Id mainBranchId = 0;
  Id ownerId = 0;
};

// The demo businesses and people, for the seeds of later areas to build on (stock for the
// pharmacy's branches, catalogues for the distributors, orders between them, ...).
struct DemoWorld {
  DemoBusiness pharmacy;        // Uzima Pharmacy: branches Main and Westlands
  Id westlandsBranchId = 0;
  Id managerId = 0;             // MANAGE, at Main
  Id cashierId = 0;             // POS, at Westlands
  DemoBusiness otherPharmacy;   // Baraka Chemists, unrelated to the first
  DemoBusiness distributor;     // Medisource Distributors
  DemoBusiness testDistributor; // Testline Pharma Supplies, marked as a test business
  DemoBusiness manufacturer;    // Kilele Pharmaceuticals
};

struct DemoAccount {
  std::string email;
  std::string password;
  std::string description;
};

}  // namespace selvarinex::server

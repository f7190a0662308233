#pragma once

#include "server/app/server_context.h"
#include "server/seed/demo_world.h"

namespace selvarinex::server {

// Wholesale stock in the distributors' main branches: most of the catalogue at Medisource, in
// hundreds and thousands, priced below what the pharmacies charge; a little at Testline.
void seedDemoDistributorStock(ServerContext& context, Connection& connection, const DemoWorld& world);

}  // namespace selvarinex::server

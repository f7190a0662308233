#pragma once

#include "server/app/server_context.h"
#include "server/seed/demo_world.h"

namespace selvarinex::server {

// A year of counter sales, up to now, for both branches of the demo pharmacy.
void seedDemoSales(ServerContext& context, Connection& connection, const DemoWorld& world);

}  // namespace selvarinex::server

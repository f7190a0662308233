#pragma once

#include "server/app/server_context.h"
#include "server/seed/demo_world.h"

namespace selvarinex::server {

// Orders from the demo pharmacies to Medisource: Uzima's recent ones, in every status an order
// passes through, and a year of delivered ones from Uzima and Baraka behind the distributor's
// dashboard. Accepted lines name the distributor's stock lines they took their units from.
void seedDemoTradeOrders(ServerContext& context, Connection& connection, const DemoWorld& world);

}  // namespace selvarinex::server

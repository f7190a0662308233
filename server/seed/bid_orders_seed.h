#pragma once

#include "server/app/server_context.h"
#include "server/seed/demo_world.h"

namespace selvarinex::server {

// Uzima Main's bid orders: a few ACTIVE ones with bids from Medisource and a second real
// distributor (Pwani Medical Supplies, added here with a small catalogue when the demo has no other
// real distributor), and a CLOSED one whose accepted bid placed a PENDING order with Medisource.
void seedDemoBidOrders(ServerContext& context, Connection& connection, const DemoWorld& world);

}  // namespace selvarinex::server

#pragma once

#include "server/app/server_context.h"
#include "server/seed/demo_world.h"

namespace selvarinex::server {

// The product catalogue.
void seedDemoCatalogue(ServerContext& context, Connection& connection, const DemoWorld& world);
// Every demo product's EAN-13 (see demoBarcode), so a scanner works at the demo counter.
void seedDemoBarcodes(ServerContext& context, Connection& connection, const DemoWorld& world);
// Stock for both branches of the demo pharmacy (some lines low, expired, expiring soon, on
// promotion or without a price) and a little for the other pharmacy.
void seedDemoStock(ServerContext& context, Connection& connection, const DemoWorld& world);

}  // namespace selvarinex::server

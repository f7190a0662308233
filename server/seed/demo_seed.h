#pragma once

#include <functional>
#include <string>
#include <vector>

#include "server/app/server_context.h"
#include "server/seed/demo_world.h"

namespace selvarinex::server {

struct DemoSeedOptions {
  std::string password;  // the same for every demo account; empty gives each a random one
};

// One area's demo data. Each step runs once per database, in its own transaction, after the
// accounts exist; steps added later also run on a database seeded before they existed.
struct DemoSeedStep {
  std::string name;
  std::function<void(ServerContext&, Connection&, const DemoWorld&)> run;
};

// The steps after the accounts, in order (demo_seed.cpp). A new area adds one line there.
std::vector<DemoSeedStep> demoSeedSteps();

// Seeds what is missing. Returns the sign-ins created by this call (none when the accounts were
// already there) and writes them to DATA/demo-accounts.txt, readable by its owner only.
std::vector<DemoAccount> seedDemo(ServerContext& context, const DemoSeedOptions& options);

// The accounts step itself, and reading its ids back on a database seeded earlier.
std::vector<DemoAccount> seedDemoAccounts(ServerContext& context, Connection& connection, const DemoSeedOptions& options);
DemoWorld loadDemoWorld(Connection& connection);

}  // namespace selvarinex::server

/*
 * Fills a database with demo data in steps that can be resumed. Accounts come first and are
 * reported through an owner-only text file; then the ids of the demo businesses and people are
 * loaded once and passed to each remaining step. The seed_runs table remembers finished steps by
 * name, so a later call runs just those without a row there.
 */
#include "server/seed/demo_seed.h"
#include "server/seed/bid_orders_seed.h"
#include "server/seed/distributor_stock_seed.h"
#include "server/seed/sales_seed.h"
#include "server/seed/stock_seed.h"
#include "server/seed/trade_orders_seed.h"

#include <spdlog/spdlog.h>

#include <fstream>

namespace selvarinex::server {

std::vector<DemoSeedStep> demoSeedSteps() {
  // Order matters: stock needs catalogue products, sales need priced stock, and distributor prices
  // are derived from pharmacy stock. The name is the key in seed_runs, so renaming a step makes it
  // run again on databases already seeded.
  return {
      {"catalogue", seedDemoCatalogue},
      {"catalogue barcodes", seedDemoBarcodes},
      {"stock", seedDemoStock},
      {"sales", seedDemoSales},
      {"distributor stock", seedDemoDistributorStock},
      {"trade orders", seedDemoTradeOrders},
      {"bid orders", seedDemoBidOrders},
  };
}

namespace {
bool done(Connection& connection, const std::string& name) {
  long long count = 0;
  connection.sql() << "SELECT COUNT(*) FROM seed_runs WHERE name = :name", soci::use(name), soci::into(count);
  return count > 0;
}

void markDone(Connection& connection, const std::string& name, long long nowMs) {
  connection.sql() << "INSERT INTO seed_runs (name, applied_at) VALUES (:name, :at)", soci::use(name),
      soci::use(nowMs);
}

void writeAccountsFile(const std::filesystem::path& file, const std::vector<DemoAccount>& accounts) {
  {
    // The inner block closes and flushes the stream before the permissions are set; an existing
    // file is truncated.
    std::ofstream out(file, std::ios::trunc);
    out << "# Demo sign-ins of this database (e-mail, password, who)\n";
    for (const auto& account : accounts)
      out << account.email << "\t" << account.password << "\t" << account.description << "\n";
  }
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace);
}
}  // namespace

std::vector<DemoAccount> seedDemo(ServerContext& context, const DemoSeedOptions& options) {
  Connection connection = context.database.connect();
  std::vector<DemoAccount> created;
  if (!done(connection, "accounts")) {
    created = seedDemoAccounts(context, connection, options);
    const auto file = context.options.dataDir / "demo-accounts.txt";
    writeAccountsFile(file, created);
    context.log.info("demo accounts created; their sign-ins are in {}", file.string());
  }
  const DemoWorld world = loadDemoWorld(connection);
  for (const auto& step : demoSeedSteps()) {
    if (done(connection, step.name)) continue;
    // The step's rows and its seed_runs marker are committed together, so the marker becomes
    // visible only along with the data.
    Transaction transaction(connection);
    step.run(context, connection, world);
    markDone(connection, step.name, context.clock.nowMs());
    transaction.commit();
    context.log.info("demo {} seeded", step.name);
  }
  return created;
}

}  // namespace selvarinex::server

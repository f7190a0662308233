/*
 * Proves that a backup taken in the middle of trading is one consistent moment. Three threads post
 * sales and note the ids they were given; the test copies the ids known before the backup, writes
 * it while the selling goes on, waits for more sales and only then stops the threads. The restored
 * database is checked against both ends: the early ids must be there, the late sales must not all
 * be.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "server/ops/backup.h"
#include "server/ops/restore.h"
#include "server/ops/verify_backup.h"
#include "tests/server/backup_fixture.h"
#include "tests/server/shop_fixture.h"

namespace selvarinex::server::testing {
namespace {

class BackupUnderSales : public ShopTest {};

// Counters keep selling while the backup runs. The restore must hold every sale a counter was told
// about before the backup began, only sales the service really recorded, and a shelf that agrees
// with the sales it holds: one consistent moment, not a mixture.
TEST_P(BackupUnderSales, RestoresEverySaleAcknowledgedBeforeItStarted) {
  // Far more units than the test sells, so no sale is turned down for want of stock and failures
  // can be expected to stay at zero.
  constexpr long long kUnits = 100000;
  const Id line = addLine(main(), {{"quantity", kUnits}, {"selling_price", 50.0}});
  const Json sale = saleBody({{line, productId(), 1, 50.0}});
  const std::string& seller = token(kOwner);

  std::mutex mutex;
  std::vector<Id> acknowledged;
  std::atomic<bool> stop{false};
  std::atomic<int> failures{0};
  std::vector<std::thread> counters;
  for (int i = 0; i < 3; ++i) {
    counters.emplace_back([&] {
      ApiClient client(server().port());
      while (!stop) {
        const Answer answer = client.post("/pos/place", sale, seller);
        if (answer.status != 200) {
          ++failures;
          continue;
        }
        std::lock_guard lock(mutex);
        // An id is noted only after its answer arrived, so the list may trail the database by up
        // to one sale per thread.
        acknowledged.push_back(answer.json()["id"].get<Id>());
      }
    });
  }
  const auto soldSoFar = [&] {
    std::lock_guard lock(mutex);
    return acknowledged.size();
  };
  while (soldSoFar() < 30) std::this_thread::yield();
  std::set<Id> beforeBackup;
  {
    std::lock_guard lock(mutex);
    // Copied before writeBackup is called. Sales acknowledged during the backup may rightly be in
    // it or not, so they are not demanded.
    beforeBackup.insert(acknowledged.begin(), acknowledged.end());
  }
  const auto archive = server().dataDir().parent_path() / ("backup-" + server().dataDir().filename().string() + ".tar.zst");
  const BackupManifest manifest =
      writeBackup(server().service().options(), server().database(), archive, server().clock().nowMs());
  // Thirty further sales guarantee that the live shop is ahead of the archive. With 40
  // acknowledged here, at most 43 can be in the backup, counting one under way per thread, and at
  // least 70 exist at the end.
  const std::size_t atBackupEnd = soldSoFar();
  while (soldSoFar() < atBackupEnd + 30) std::this_thread::yield();
  stop = true;
  for (auto& counter : counters) counter.join();
  EXPECT_EQ(failures, 0);

  EXPECT_EQ(verifyBackup(archive).rowCounts, manifest.rowCounts);
  RestoreTarget target(GetParam());
  const RestoreReport report = restoreBackup(archive, target.options(), *quietLogger());
  std::filesystem::remove(archive);
  EXPECT_TRUE(report.countsMatch());
  // The archive comes from this same server, so its schema is already current.
  EXPECT_EQ(report.migrationsApplied, 0);

  for (const Id id : beforeBackup)
    EXPECT_EQ(target.scalar("SELECT COUNT(*) FROM orders WHERE id = " + std::to_string(id)), 1) << "sale #" << id;
  const std::string lineId = std::to_string(line);
  const long long restoredSales =
      target.scalar("SELECT COUNT(*) FROM order_details WHERE stock_id = " + lineId);
  EXPECT_GE(restoredSales, static_cast<long long>(beforeBackup.size()));
  EXPECT_LT(restoredSales, static_cast<long long>(soldSoFar()));
  // Each sale takes one unit: with 45 restored sales the shelf must show 100000 - 45 = 99955. A
  // backup mixing two moments would break this sum.
  EXPECT_EQ(target.scalar("SELECT quantity FROM stock WHERE id = " + lineId), kUnits - restoredSales);
  // Nothing the service never recorded: the newest restored sale is one the live database holds.
  const long long newest = target.scalar("SELECT MAX(order_id) FROM order_details WHERE stock_id = " + lineId);
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM order_details WHERE stock_id = " + lineId +
                            " AND order_id = " + std::to_string(newest)),
            1);
}

SELVARINEX_ON_BOTH_ENGINES(BackupUnderSales);

}  // namespace
}  // namespace selvarinex::server::testing

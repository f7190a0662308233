#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/common/ids.h"
#include "server/store/database.h"

namespace selvarinex::server {

struct DistributorRow {
  Id id = 0;
  std::string name;
  std::optional<std::string> address;
  bool test = false;
};

// The distributors a business may buy from. Test businesses are a sandbox: a test business sees test
// distributors only, a real one real ones only, as it may order from no others.
class DistributorStore {
 public:
  explicit DistributorStore(Connection& connection) : connection_(connection) {}

  std::vector<DistributorRow> seenBy(bool viewerIsTest);  // by name
  std::optional<DistributorRow> one(Id distributorId, bool viewerIsTest);

 private:
  // `distributorId` 0 selects every one.
  std::vector<DistributorRow> select(Id distributorId, bool viewerIsTest);

  Connection& connection_;
};

}  // namespace selvarinex::server

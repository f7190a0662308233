/*
 * Reads the distributors among the businesses, keeping test and real ones apart. Both public reads
 * go through one query in select, which takes either an id or 0 for no id filter.
 */
#include "server/store/distributor_store.h"

#include "server/auth/role_rules.h"
#include "server/store/row_reader.h"

namespace selvarinex::server {

std::vector<DistributorRow> DistributorStore::select(Id distributorId, bool viewerIsTest) {
  const std::string type(business_types::kDistributor);
  // is_test is compared as a number, and soci::use binds by reference, so the value needs a named
  // local.
  const int test = viewerIsTest ? 1 : 0;
  std::vector<DistributorRow> found;
  // The id fills both :any and :id, hence bound twice: 0 makes the first test true for all rows, 7
  // leaves only the row with id 7.
  soci::rowset<soci::row> rows =
      (connection_.sql().prepare << "SELECT id, name, address, is_test FROM businesses WHERE type = :type"
                                    " AND is_test = :test AND (:any = 0 OR id = :id) ORDER BY name, id",
       soci::use(type), soci::use(test), soci::use(distributorId), soci::use(distributorId));
  for (const auto& row : rows) {
    RowReader reader(row);
    DistributorRow distributor;
    distributor.id = reader.integer();
    distributor.name = reader.text();
    distributor.address = reader.optionalText();
    distributor.test = reader.flag();
    found.push_back(std::move(distributor));
  }
  return found;
}

std::vector<DistributorRow> DistributorStore::seenBy(bool viewerIsTest) { return select(0, viewerIsTest); }

std::optional<DistributorRow> DistributorStore::one(Id distributorId, bool viewerIsTest) {
  auto found = select(distributorId, viewerIsTest);
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

}  // namespace selvarinex::server

#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/common/ids.h"
#include "server/store/database.h"

namespace selvarinex::server {

// Each product's codes, by product id, in the order the answers list them.
using ProductBarcodes = std::unordered_map<Id, std::vector<std::string>>;

// The product a code already names for a business, with the name a refusal shows.
struct BarcodeHolder {
  Id productId = 0;
  std::string productTitle;  // see productTitle
};

// "Paracetamol (Panadol)": the name alone would not tell the catalogue's several paracetamols apart.
std::string productTitle(const std::string& name, const std::optional<std::string>& brand);

// The codes on products' packs: the catalogue's, seen by every business, and those a business added.
class BarcodeStore {
 public:
  explicit BarcodeStore(Connection& connection) : connection_(connection) {}

  // Every code `businessId` sees, by product id: the catalogue's, then its own, each in the order added.
  ProductBarcodes seenBy(Id businessId);
  // The product that `code` names for `businessId` (a catalogue code or one of its own); none when free.
  std::optional<BarcodeHolder> holderOf(Id businessId, const std::string& code);
  // Adds `code` to the product for `businessId` only. The caller checked that the code is free.
  void add(Id productId, Id businessId, const std::string& code, Id userId, long long nowMs);

 private:
  Connection& connection_;
};

}  // namespace selvarinex::server

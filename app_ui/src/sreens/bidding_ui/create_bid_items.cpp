/*
 * Keeps the items in a vector, which holds their order, beside a hash from product id to vector
 * position, which makes lookups quick. Proposals and stock lines both enter through put(), so a
 * product is listed once; remove() rebuilds the hash. The two containers must change together, as
 * a stale position would reach another product's item.
 */
#include "app_ui/src/sreens/bidding_ui/create_bid_items.h"

CreateBidItems CreateBidItems::fromProposals(const QList<PharmaBidItemData>& proposals) {
  CreateBidItems items;
  for (const PharmaBidItemData& proposal : proposals)
    if (proposal.productId) items.put(*proposal.productId, proposal.newBidItem());
  return items;
}

bool CreateBidItems::addFromStock(const StockData& line) {
  if (!line.product) return false;
  const StockProductData& product = *line.product;
  PharmaBidItemData item;
  item.productId = product.id;
  item.productName = product.name;
  item.productAlternativeNames = product.alternativeNames;
  item.productBrand = product.brand;
  item.quantity = line.quantity;
  item.desiredQuantity = line.desiredQuantity;
  put(product.id, item.newBidItem());
  return true;
}

void CreateBidItems::remove(qint64 productId) {
  // Erasing shifts the later entries down by one, so their positions are numbered afresh: with
  // three entries, removing position 1 moves the last from 2 to 1. An unknown id changes nothing.
  const auto at = index_.find(productId);
  if (at == index_.end()) return;
  entries_.erase(entries_.begin() + *at);
  index_.clear();
  for (int i = 0; i < int(entries_.size()); ++i) index_.insert(entries_[size_t(i)].first, i);
}

void CreateBidItems::setChosenQuantity(qint64 productId, qint64 quantity) {
  if (Json* item = find(productId)) (*item)["chosen_quantity"] = quantity;
}

std::vector<qint64> CreateBidItems::productIds() const {
  std::vector<qint64> ids;
  ids.reserve(entries_.size());
  for (const auto& [id, item] : entries_) ids.push_back(id);
  return ids;
}

const Json* CreateBidItems::item(qint64 productId) const {
  // The pointer leads into entries_, so it must not be kept across a put() or remove().
  const auto at = index_.constFind(productId);
  return at == index_.cend() ? nullptr : &entries_[size_t(*at)].second;
}

QList<Json> CreateBidItems::objects() const {
  QList<Json> objects;
  objects.reserve(qsizetype(entries_.size()));
  for (const auto& [id, item] : entries_) objects.push_back(item);
  return objects;
}

void CreateBidItems::put(qint64 productId, Json item) {
  if (Json* existing = find(productId)) {
    *existing = std::move(item);
    return;
  }
  // The size before the append is the new entry's position, so this comes ahead of emplace_back().
  index_.insert(productId, int(entries_.size()));
  entries_.emplace_back(productId, std::move(item));
}

Json* CreateBidItems::find(qint64 productId) {
  const auto at = index_.constFind(productId);
  return at == index_.cend() ? nullptr : &entries_[size_t(*at)].second;
}

#pragma once
// The items of a bid order being made: item objects (the seven keys of a new bid item, in the
// backend's order) keyed by product id, in the order they were first listed.

#include "configuration/src/bidding/pharma_bid_item_data.h"
#include "configuration/src/data_models/stocks_data.h"
#include "configuration/src/json_read.h"

#include <QHash>
#include <QList>

#include <optional>
#include <vector>

class CreateBidItems {
 public:
  // One item per proposal with a product id, asking for its desired quantity; a later proposal of the
  // same product replaces the earlier one's item in its place.
  static CreateBidItems fromProposals(const QList<PharmaBidItemData>& proposals);

  // Lists the stock line's product (replacing its item in place, otherwise at the end), asking for the
  // line's desired quantity. False, and nothing changes, for a line without a product.
  bool addFromStock(const StockData& line);
  void remove(qint64 productId);
  // Sets "chosen_quantity" of the product's item.
  void setChosenQuantity(qint64 productId, qint64 quantity);

  bool isEmpty() const { return entries_.empty(); }
  int size() const { return int(entries_.size()); }
  std::vector<qint64> productIds() const;
  const Json* item(qint64 productId) const;
  // The item objects in order, as the bid order sends them.
  QList<Json> objects() const;

 private:
  void put(qint64 productId, Json item);
  Json* find(qint64 productId);

  std::vector<std::pair<qint64, Json>> entries_;
  QHash<qint64, int> index_;  // product id -> position in entries_
};

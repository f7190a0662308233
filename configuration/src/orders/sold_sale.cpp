/*
 * Splits each full sale into its own numbers, which are copied, and its product and text parts,
 * which are looked up in two maps so that equal parts become one shared, immutable record. The
 * public methods take the mutex around compactLocked, which does the splitting and the lookups.
 * Nothing here removes a map entry, so a record lives at least as long as the compactor.
 */
#include "configuration/src/orders/sold_sale.h"

#include "configuration/src/orders/data_order_simd_read.h"

#include <QHash>

namespace {

std::size_t soldHashOf(const std::optional<QString>& text, std::size_t seed) {
  return text ? qHash(*text, seed) : seed ^ 0x9e3779b9u;
}

SoldItem soldItemOf(const OrderDetailData& line) {
  SoldItem item;
  item.stocked = !line.stocks.empty();
  // The other fields keep their defaults, so all lines without stock compare equal and share one
  // record.
  if (!item.stocked) return item;
  const OrderItemStockData& stock = line.stocks.front();
  item.stockId = stock.id;
  if (stock.product) {
    item.name = stock.product->name;
    item.brand = stock.product->brand;
    item.productStrengths = stock.product->strength.join(QStringLiteral(", "));
  }
  if (!stock.strength.is_null()) {
    item.stockStrength = anyText(stock.strength);
    // The flag takes part in equality: a strength sent as text and one sent as another type stay
    // separate records even if their texts match.
    item.stockStrengthIsText = stock.strength.is_string();
  }
  // The type is tested first because get<bool>() throws on other JSON types.
  item.onPromotion = stock.promotion.is_boolean() && stock.promotion.get<bool>();
  item.sellingPrice = stock.sellingPrice;
  return item;
}

SaleTexts saleTextsOf(const DataOrderItem& sale) {
  SaleTexts texts;
  texts.orderStatus = sale.orderStatus;
  texts.orderType = sale.orderType;
  if (!sale.paymentStatus.is_null()) texts.paymentStatus = anyText(sale.paymentStatus);
  texts.paymentType = sale.paymentType;
  if (!sale.createdBy.is_null()) {
    texts.servedBy = anyText(sale.createdBy);
    texts.servedByIsText = sale.createdBy.is_string();
  }
  return texts;
}

template <class Record, class Map>
std::shared_ptr<const Record> sharedRecord(Map& map, Record record) {
  auto found = map.find(record);
  if (found == map.end()) {
    // Copied before the move below empties the record; the map's key and the shared record are
    // separate objects.
    auto shared = std::make_shared<const Record>(record);
    found = map.emplace(std::move(record), std::move(shared)).first;
  }
  return found->second;
}

}  // namespace

// Items that differ only in price or promotion hash alike and are told apart by operator==, which
// compares every field.
std::size_t SoldSaleCompactor::ItemHash::operator()(const SoldItem& item) const {
  std::size_t seed = item.stockId ? std::size_t(*item.stockId) : 7;
  seed = soldHashOf(item.name, seed);
  seed = soldHashOf(item.brand, seed);
  return qHash(item.productStrengths, seed);
}

std::size_t SoldSaleCompactor::TextsHash::operator()(const SaleTexts& texts) const {
  std::size_t seed = soldHashOf(texts.paymentType, 11);
  seed = soldHashOf(texts.paymentStatus, seed);
  return soldHashOf(texts.servedBy, seed);
}

// The caller must hold mutex_; QMutex is not recursive by default, so locking again here would
// deadlock.
SoldSale SoldSaleCompactor::compactLocked(const DataOrderItem& sale) {
  SoldSale sold;
  sold.id = sale.id;
  sold.orderDate = sale.orderDate;
  sold.paymentAmount = sale.paymentAmount;
  sold.texts = sharedRecord(texts_, saleTextsOf(sale));
  sold.lines.reserve(sale.orderDetails.size());
  for (const OrderDetailData& line : sale.orderDetails)
    sold.lines.push_back(SoldLine{sharedRecord(items_, soldItemOf(line)), line.quantity, line.itemPrice, line.totalPrice});
  return sold;
}

SoldSale SoldSaleCompactor::compact(const DataOrderItem& sale) {
  const QMutexLocker lock(&mutex_);
  return compactLocked(sale);
}

std::vector<SoldSale> SoldSaleCompactor::compact(const std::vector<DataOrderItem>& sales) {
  const QMutexLocker lock(&mutex_);
  std::vector<SoldSale> sold;
  sold.reserve(sales.size());
  for (const DataOrderItem& sale : sales) sold.push_back(compactLocked(sale));
  return sold;
}

std::vector<SoldSale> SoldSaleCompactor::compactAnswer(const QByteArray& answer) {
  std::vector<SoldSale> sold;
  simd_json::readArrayElements(
      answer, [&](std::size_t count) { sold.reserve(count); },
      [&](simd_json::Value& element) {
        const DataOrderItem sale = simd_json::readDataOrderItem(element);
        // Locked per sale, after it is read, so other callers can get in between the sales of a
        // long answer.
        const QMutexLocker lock(&mutex_);
        sold.push_back(compactLocked(sale));
      });
  return sold;
}

/*
 * Checks how sales from the backend are reduced to the records the history holds, and how pages of
 * them are joined. soldJson builds a sale from JSON, a SoldSaleCompactor turns it into a SoldSale,
 * and a SalesList chains pages from the oldest sale to the newest. Records shared between sales
 * are compared by pointer, because equal values alone would not prove the sharing.
 */
#include "configuration/src/orders/sales_list.h"

#include <gtest/gtest.h>

namespace {

// A sale of one stock line as GET "/pos" answers it, branch and business repeated in every sale.
DataOrderItem soldJson(qint64 id, double sellingPrice, const Json& createdBy = "Amina") {
  Json json = Json::parse(R"({
    "order_date": "2026-12-16T09:30:00", "payment_amount": 90.0, "payment_status": "PAID", "payment_type": "MPESA",
    "branch": {"id": 11, "name": "Main", "business": {"id": 3, "name": "Uzima Pharmacy"}},
    "orderDetails": [{"quantity": 2, "item_price": 45.0, "total_price": 90.0, "stocks": [{
      "id": 5, "strength": " 500mg ", "promotion": true,
      "branch": {"id": 11, "name": "Main", "business": {"id": 3, "name": "Uzima Pharmacy"}},
      "product": {"id": 300, "name": " Panadol ", "brand": "GSK", "strength": ["500mg", "1g"]}}]}]
  })");
  json["id"] = id;
  json["createdBy"] = createdBy;
  // The price is part of the stock line inside the sale, so two sales of stock 5 can differ in it.
  json["orderDetails"][0]["stocks"][0]["selling_price"] = sellingPrice;
  return DataOrderItem::fromJson(json);
}

std::vector<qint64> idsOf(const SalesList& sales) {
  std::vector<qint64> ids;
  for (const SoldSale& sale : sales) ids.push_back(sale.id.value_or(-1));
  return ids;
}

std::vector<SoldSale> numbered(std::initializer_list<qint64> ids) {
  std::vector<SoldSale> sales;
  SoldSaleCompactor compactor;
  for (const qint64 id : ids) sales.push_back(compactor.compact(soldJson(id, 50.0)));
  return sales;
}

}  // namespace

TEST(SoldSales, KeepWhatTheHistoryShowsAndShareWhatSalesRepeat) {
  SoldSaleCompactor compactor;
  const std::vector<SoldSale> sales =
      compactor.compact({soldJson(1, 50.0), soldJson(2, 50.0), soldJson(3, 55.0), soldJson(4, 50.0, nullptr)});
  const SoldSale& sale = sales[0];
  EXPECT_EQ(sale.id, 1);
  // The backend's time carries no zone and is read as UTC.
  EXPECT_EQ(sale.orderDate, QDateTime(QDate(2026, 12, 16), QTime(9, 30), Qt::UTC));
  EXPECT_EQ(sale.paymentAmount, 90.0);
  EXPECT_EQ(sale.texts->paymentStatus, QString("PAID"));
  EXPECT_EQ(sale.texts->paymentType, QString("MPESA"));
  EXPECT_EQ(sale.texts->servedBy, QString("Amina"));
  ASSERT_EQ(sale.lines.size(), 1u);
  const SoldLine& line = sale.lines[0];
  EXPECT_EQ(line.quantity, 2);
  EXPECT_EQ(line.itemPrice, 45.0);
  EXPECT_EQ(line.totalPrice, 90.0);
  const SoldItem& item = *line.item;
  EXPECT_TRUE(item.stocked);
  EXPECT_EQ(item.stockId, 5);
  EXPECT_EQ(item.name, QString(" Panadol "));
  EXPECT_EQ(item.brand, QString("GSK"));
  EXPECT_EQ(item.productStrengths, "500mg, 1g");
  EXPECT_EQ(item.stockStrength, QString(" 500mg "));
  EXPECT_TRUE(item.stockStrengthIsText);
  EXPECT_TRUE(item.onPromotion);
  EXPECT_EQ(item.sellingPrice, 50.0);

  EXPECT_EQ(sales[1].lines[0].item.get(), line.item.get());  // the same stock line: one record
  EXPECT_EQ(sales[1].texts.get(), sale.texts.get());
  // The price belongs to the shared record, so 55.0 needs a record of its own; reusing the first
  // would show one of the sales at the wrong price.
  EXPECT_NE(sales[2].lines[0].item.get(), line.item.get());  // its price changed in between
  EXPECT_EQ(sales[2].lines[0].item->sellingPrice, 55.0);
  EXPECT_FALSE(sales[3].texts->servedBy);  // null stays none, not "null"
  // The texts are shared as one set: a different servedBy alone gives the sale its own, though its
  // payment texts are the same.
  EXPECT_NE(sales[3].texts.get(), sale.texts.get());
}

TEST(SoldSales, ThePagesOfTheListJoinInOrder) {
  const SalesList newest(numbered({7, 8, 9}));
  // withOlder places its page before the held sales and returns a new list, so pages are added
  // from the newest backwards: 7 8 9, then 4 5, then 1 2.
  const SalesList joined = newest.withOlder(numbered({4, 5})).withOlder(numbered({1, 2}));
  EXPECT_EQ(idsOf(joined), (std::vector<qint64>{1, 2, 4, 5, 7, 8, 9}));
  ASSERT_EQ(joined.size(), 7u);
  EXPECT_EQ(joined[3].id, 5);
  EXPECT_EQ(joined.oldest().id, 1);
  EXPECT_EQ(joined.newest().id, 9);
  EXPECT_EQ(idsOf(newest), (std::vector<qint64>{7, 8, 9}));  // the list joined to is left as it was

  // A refreshed newest page replaces the held sales from its oldest on, even within a page.
  EXPECT_EQ(idsOf(joined.olderThanThenNewer(5, numbered({5, 9, 10}))), (std::vector<qint64>{1, 2, 4, 5, 9, 10}));
  // The cut at 8 falls inside the page 7 8 9: 7 stays from the held list while 8 and 9 come from
  // the new page, so neither appears twice.
  EXPECT_EQ(idsOf(joined.olderThanThenNewer(8, numbered({8, 9, 11}))), (std::vector<qint64>{1, 2, 4, 5, 7, 8, 9, 11}));
  EXPECT_TRUE(SalesList().empty());
  EXPECT_EQ(SalesList().begin(), SalesList().end());
}

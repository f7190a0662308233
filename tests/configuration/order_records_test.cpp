/*
 * Exercises order records from JSON to what is derived from them: line totals, status texts, the
 * JSON written back for a party, and sales grouped by day. A full counter sale is parsed as is,
 * then with single fields changed, to separate what fails conversion from what merely reads as
 * empty. A wrong JSON kind throws JsonTypeError, whereas date text that cannot be read leaves the
 * date empty. The grouping test builds its own small sales holding just an id and perhaps a date.
 */
#include "configuration/src/orders/data_order_model.h"
#include "configuration/src/orders/order_status.h"
#include "configuration/src/orders/orders_utils.h"
#include "configuration/src/orders/sales_by_day.h"
#include "configuration/src/utils.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A counter sale as the backend answers it.
Json saleAnswer() {
  // The two lines total 100.0 + 120.0 = 220.0, which is the payment of 200.0 plus the discount of
  // 20.0. The second line has no stocks key, and latitude is text in the branch but a number in
  // the business.
  return Json::parse(R"({
    "createdBy": "Amina Otieno", "createdDate": 1714595400000, "lastModifiedBy": null, "lastModifiedDate": 1714595400000,
    "id": 41, "order_date": "2024-05-01T23:30:00", "order_status": "DELIVERED", "order_type": "POS",
    "payment_amount": 200.0, "discount": 20.0, "payment_status": "PAID", "payment_type": "CASH", "payment_date": 1714595400000,
    "payment_ref": "3f1c2a9e-7b4d-4e21-9a0c-5d6e7f809a1b", "delivery_date": null, "delivery_status": null,
    "delivery_type": null, "delivery_address": null,
    "orderDetails": [
      {"createdBy": "Amina Otieno", "createdDate": 1, "lastModifiedBy": null, "lastModifiedDate": 2, "id": 90,
       "quantity": 2, "item_price": 50.0, "total_price": 100.0, "status": null, "stock_transfer": null,
       "stocks": [{"id": 5, "quantity": 38, "selling_price": 50.0, "cost_price": null, "expiry_date": 1790000000000,
                   "promotion": false, "promotion_amt": null, "branch": null,
                   "product": {"id": 300, "name": " Panadol Extra ", "brand": "GSK", "strength": ["500mg", "65mg"],
                               "alternative_names": [], "packSize": "10s"}}]},
      {"id": 91, "quantity": 1, "item_price": 120.0, "total_price": 120.0}
    ],
    "branch": {"id": 11, "name": "Main", "main": true, "latitude": "-1.28", "longitude": "36.82",
               "business": {"id": 3, "name": "Uzima Pharmacy", "type": "PHARMACY", "latitude": -1.28}},
    "ordered_by": null, "ordered_to": null
  })");
}

TEST(DataOrderItem, ReadsACounterSaleWithItsLinesAndProduct) {
  const auto sale = DataOrderItem::fromJson(saleAnswer());
  EXPECT_EQ(sale.id, 41);
  EXPECT_EQ(sale.paymentAmount, 200.0);
  EXPECT_EQ(anyText(sale.paymentStatus), "PAID");
  EXPECT_EQ(sale.paymentType, QString("CASH"));
  EXPECT_EQ(anyText(sale.createdBy), "Amina Otieno");
  ASSERT_EQ(sale.orderDetails.size(), 2u);
  const auto& first = sale.orderDetails[0];
  ASSERT_NE(first.product(), nullptr);
  EXPECT_EQ(first.product()->name, QString(" Panadol Extra "));
  EXPECT_EQ(first.product()->strength, (QStringList{"500mg", "65mg"}));
  EXPECT_EQ(first.stocks[0].sellingPrice, 50.0);
  EXPECT_TRUE(sale.orderDetails[1].stocks.empty());
  // product() gives a null pointer for a line without stocks, so callers must check it before use.
  EXPECT_EQ(sale.orderDetails[1].product(), nullptr);
  EXPECT_EQ(sale.branch->business->name, QString("Uzima Pharmacy"));
  EXPECT_FALSE(sale.orderedBy.has_value());
  // The sum comes from the lines alone and ignores the discount, hence 220.0 and not the 200.0
  // paid.
  EXPECT_EQ(getTotalOrdersPrice(sale.orderDetails), 220.0);
}

// Absent lists read as empty rather than throwing, so an order holding just an id converts.
TEST(DataOrderItem, MissingListsAreEmpty) {
  const auto order = DataOrderItem::fromJson(Json::parse(R"({"id": 1})"));
  EXPECT_TRUE(order.orderDetails.empty());
  EXPECT_EQ(OrderDetailData::fromJson(Json::object()).stocks.size(), 0u);
}

TEST(DataOrderItem, WrongKindsFailTheRecordAndTheList) {
  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
  };
  const Case cases[] = {
      {"id as text", [](Json& j) { j["id"] = "41"; }},
      {"amount without fraction", [](Json& j) { j["payment_amount"] = 200; }},
      {"order date as number", [](Json& j) { j["order_date"] = 1714595400000; }},
      {"lines as object", [](Json& j) { j["orderDetails"] = Json::object(); }},
      {"line quantity as text", [](Json& j) { j["orderDetails"][0]["quantity"] = "2"; }},
      {"stocks as object", [](Json& j) { j["orderDetails"][0]["stocks"] = Json::object(); }},
      {"product without id", [](Json& j) { j["orderDetails"][0]["stocks"][0]["product"].erase("id"); }},
      {"strength element a number", [](Json& j) { j["orderDetails"][0]["stocks"][0]["product"]["strength"] = {5}; }},
      {"branch as text", [](Json& j) { j["branch"] = "Main"; }},
      {"business latitude as text", [](Json& j) { j["branch"]["business"]["latitude"] = "-1.28"; }},
  };
  for (const Case& c : cases) {
    Json bad = saleAnswer();
    c.edit(bad);
    EXPECT_THROW(DataOrderItem::fromJson(bad), JsonTypeError) << c.what;
    // A good sale ahead of the bad one does not rescue the list: a single wrong record makes
    // fromSidApi throw instead of returning the readable part.
    const Json list = Json::array({saleAnswer(), bad});
    EXPECT_THROW(DataOrderItem::fromSidApi(list), JsonTypeError) << c.what;
  }
  EXPECT_THROW(DataOrderItem::fromSidApi(Json::object()), JsonTypeError);
  EXPECT_THROW(DataOrderItem::fromSidApi(Json::array({5})), JsonTypeError);
}

TEST(DataOrderItem, OrderDatesKeepTheDayTheyWereWrittenFor) {
  struct Case {
    const char* text;
    std::optional<QDate> day;
  };
  // Text with an offset is moved to UTC before the day is taken: 23:30 at -03:00 is 02:30 on 2
  // May, and 01:00 on 2 May at +03:00 is 22:00 on 1 May. Month 13 and plain words give no date.
  const Case cases[] = {
      {"2024-05-01T23:30:00", QDate(2024, 5, 1)},   // no zone: the day as written
      {"2024-05-01T23:30:00.250", QDate(2024, 5, 1)},
      {"2024-05-01", QDate(2024, 5, 1)},
      {"2024-05-01T23:30:00Z", QDate(2024, 5, 1)},
      {"2024-05-01T23:30:00-03:00", QDate(2024, 5, 2)},  // with a zone: the UTC day
      {"2024-05-02T01:00:00+03:00", QDate(2024, 5, 1)},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"2024-13-01", std::nullopt},
  };
  for (const Case& c : cases) {
    Json json = saleAnswer();
    json["order_date"] = c.text;
    const auto sale = DataOrderItem::fromJson(json);
    EXPECT_EQ(sale.orderDate ? std::optional<QDate>(sale.orderDate->date()) : std::nullopt, c.day) << c.text;
    // An unreadable date is not an error: the sale still converts, and its formatted date is empty
    // text.
    if (!c.day) {
      EXPECT_EQ(orderFormattedDate(sale.orderDate), "") << c.text;
    }
  }
  EXPECT_EQ(parseOrderDate("2024-05-01T23:30:00")->time(), QTime(23, 30));
}

TEST(OrderStatus, TextFormsAndExactMatching) {
  EXPECT_EQ(orderStatusText(OrderStatus::partiallyAccepted), "PARTIALLY-ACCEPTED");
  EXPECT_EQ(orderStatusText(OrderStatus::all), "All");
  // The all status is left out since it doubles as the result for unknown or absent text, checked
  // below. The others must survive the trip to text and back.
  for (const OrderStatus status : kOrderStatuses)
    if (status != OrderStatus::all) {
      EXPECT_EQ(orderStatusOf(orderStatusText(status)), status);
    }
  for (const char* other : {"pending", "BACKORDER", "All", ""})
    EXPECT_EQ(orderStatusOf(QString(other)), OrderStatus::all) << other;
  EXPECT_EQ(orderStatusOf(std::nullopt), OrderStatus::all);
}

TEST(OrderedByData, WritesAllNineteenKeysInOrder) {
  const auto party = OrderedByData::fromJson(Json::parse(R"({"name": "Baraka Distributors", "id": 4})"));
  const Json json = party.toJson();
  const std::vector<std::string> keys = {
      "createdBy", "createdDate", "lastModifiedBy", "lastModifiedDate", "id", "name", "address",
      "country", "pharmacode", "status", "type", "latitude", "longitude", "test", "currency",
      "business_website", "business_logo", "business_cover_photo", "socials"};
  std::vector<std::string> written;
  int nulls = 0;
  for (const auto& [key, value] : json.items()) {
    written.push_back(key);
    nulls += value.is_null();
  }
  // Keys are compared as an ordered list, so both a dropped key and a changed order fail. Of the
  // 19 keys, name and id were given, leaving 17 written as null instead of left out.
  EXPECT_EQ(written, keys);
  EXPECT_EQ(nulls, 17);
  EXPECT_EQ(json["id"], 4);
}

TEST(OrdersUtils, TotalOfLinesCountsMissingTotalsAsZero) {
  // The middle line keeps no total: 100.0 + 0 + 250.5 = 350.5.
  std::vector<OrderDetailData> lines(3);
  lines[0].totalPrice = 100.0;
  lines[2].totalPrice = 250.5;
  EXPECT_EQ(getTotalOrdersPrice(lines), 350.5);
  EXPECT_EQ(getTotalOrdersPrice({}), 0.0);
}

}  // namespace

namespace {

// Builds sales with ids counting up from 1 in the given order; nullopt leaves order_date out of
// the JSON altogether.
SalesList salesDated(const std::vector<std::optional<QString>>& dates) {
  std::vector<DataOrderItem> sales;
  qint64 id = 1;
  for (const auto& date : dates) {
    Json json = {{"id", id++}};
    if (date) json["order_date"] = date->toStdString();
    sales.push_back(DataOrderItem::fromJson(json));
  }
  return SalesList(std::move(sales));
}

TEST(SalesByDay, NewestFirstGroupedByTheDayTheSaleWasWrittenFor) {
  // Received oldest first: S1 yesterday, S2 and S3 today, S4 without a date, S5 yesterday late.
  const SalesList sales = salesDated({QString("2024-04-30T09:00:00"), QString("2024-05-01T08:00:00"),
                                      QString("2024-05-01T23:30:00"), std::nullopt,
                                      QString("2024-04-30T23:59:00")});
  // The walk runs from the last sale to the first: index 4 opens 30 April, 3 has no date and joins
  // no group, 2 opens 1 May, 1 joins it, and 0 goes back to 30 April. Groups stay in the order
  // they were opened, and hold positions in the list, not sale ids.
  const auto days = salesByDay(sales);
  ASSERT_EQ(days.size(), 2u);
  // S5 comes first in the walk, so yesterday's group is met first.
  EXPECT_EQ(days[0].day, QDate(2024, 4, 30));
  EXPECT_EQ(days[0].sales, (std::vector<std::size_t>{4, 0}));
  EXPECT_EQ(days[1].day, QDate(2024, 5, 1));
  EXPECT_EQ(days[1].sales, (std::vector<std::size_t>{2, 1}));

  // The second argument is the day taken as today, so the same 1 May reads Today or a full date
  // depending on it.
  EXPECT_EQ(salesDayHeading(QDate(2024, 5, 1), QDate(2024, 5, 1)), "Today");
  EXPECT_EQ(salesDayHeading(QDate(2024, 5, 1), QDate(2024, 5, 2)), "Wednesday, May 1, 2024");
  EXPECT_TRUE(salesByDay(SalesList()).empty());
}

}  // namespace

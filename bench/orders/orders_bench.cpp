// A distributor's orders list with 100,000 orders, as GET "/orders" would answer it: each order with 2
// to 4 lines (a stock line and its product each), both parties as full business objects, a branch.
//
//   QT_QPA_PLATFORM=offscreen bench_orders
//
// AnswerToPaintedList: the answer's bytes converted as the orders service does
// (DataOrderItem::listFromAnswer, then turned newest first), handed to the screen and painted once.
// The service converts and turns long answers on a worker, so the UI thread's share is
// ListToPaintedList (a new list handed to the screen and painted; goal under 16 ms). StatusChipSwitch: one tap on a status chip, the page's
// filtering pass included (goal under 16 ms). Convert: the conversion alone. Parse, last: nlohmann's
// bare parse of the same bytes into a tree, the reference for Convert (goal: Convert at most twice
// Parse); its tree is far larger than anything the application holds, so it runs after the memory of
// the application's path is taken (peak_MB: the process's peak resident memory so far).

#include "bench/common/list_answer_bench.h"
#include "app_ui/src/sreens/orders_ui/ui_orders_root.h"
#include "configuration/src/orders/data_order_model.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

namespace {

constexpr int kOrders = 100000;

void appendParty(std::string& out, int id, const char* name, const char* type) {
  char text[700];
  std::snprintf(text, sizeof text,
                R"({"createdBy":null,"createdDate":1700000000000,"lastModifiedBy":null,"lastModifiedDate":1700000000000,)"
                R"("id":%d,"name":"%s %d","address":"Moi Avenue","country":"Kenya","pharmacode":"PH%05d","status":"ACTIVE",)"
                R"("type":"%s","latitude":-1.2833,"longitude":36.8167,"test":false,"currency":"KES","business_website":null,)"
                R"("business_logo":null,"business_cover_photo":null,"socials":null})",
                id, name, id, id, type);
  out += text;
}

void appendLine(std::string& out, std::mt19937& random, int id) {
  const char* names[] = {"Paracetamol", "Amoxicillin", "Cetirizine", "Metformin", "Ibuprofen", "Omeprazole"};
  const char* brands[] = {"GSK", "Cosmos", "Dawa", "Beta Healthcare", "Pfizer"};
  const int quantity = 1 + int(random() % 50);
  const int price = 100 + int(random() % 900);
  char text[1600];
  std::snprintf(
      text, sizeof text,
      R"({"createdBy":"amina@uzima.example","createdDate":1714000000000,"lastModifiedBy":null,"lastModifiedDate":1714000000000,)"
      R"("id":%d,"quantity":%d,"item_price":%d.50,"total_price":%d.50,"status":"ACCEPTED","stocks":[)"
      R"({"createdBy":"stock@dawa.example","createdDate":1713000000000,"lastModifiedBy":null,"lastModifiedDate":1713000000000,)"
      R"("id":%d,"product":{"createdBy":null,"createdDate":1700000000000,"lastModifiedBy":null,"lastModifiedDate":1700000000000,)"
      R"("id":%d,"name":"%s %d","alternative_names":["Panadol","Calpol"],"packSize":"10x10","strength":["250 MG","500 MG"],)"
      R"("brand":"%s"},"quantity":%d,"alert_quantity":10,"branch":{"id":21,"name":"Depot","address":"Industrial Area","main":true},)"
      R"("strength":"500 MG","notification_period":3,"selling_price":%d.50,"cost_price":80.5,"promotion":false,)"
      R"("promotion_amt":null,"promotion_percentage":null,"desired_quantity":100,"expiry_date":%lld}],"stock_transfer":null})",
      id, quantity, price, price * quantity, 500000 + id, 300000 + id % 5000, names[random() % 6], id % 5000,
      brands[random() % 5], 1000 + int(random() % 1000), price, 1746046800000LL + qint64(random() % 1000) * 86400000);
  out += text;
}

// The answer's bytes, built once as text (no JSON tree, so the bench's own data stays small).
const std::string& answerBytes() {
  static const std::string bytes = [] {
    std::mt19937 random(7);
    const char* statuses[] = {"PENDING",  "ACCEPTED", "PARTIALLY-ACCEPTED", "PREPARING",
                              "SHIPPED",  "DELIVERED", "DECLINED"};
    std::string out = "[";
    out.reserve(std::size_t(kOrders) * 5000);
    char head[900];
    int lineId = 0;
    for (int i = 0; i < kOrders; ++i) {
      std::snprintf(
          head, sizeof head,
          R"(%s{"createdBy":"amina@uzima.example","createdDate":%lld,"lastModifiedBy":null,"lastModifiedDate":%lld,)"
          R"("id":%d,"order_date":"2025-%02d-%02dT%02d:%02d:00","order_status":"%s","order_type":"NORMAL",)"
          R"("payment_amount":%d.50,"payment_status":"PENDING","payment_type":"CASH","payment_date":null,"payment_ref":null,)"
          R"("delivery_date":null,"delivery_status":null,"delivery_type":"DELIVERY","delivery_address":"Moi Avenue, Nairobi",)"
          R"("orderDetails":[)",
          i == 0 ? "" : ",", 1714000000000LL + i, 1714000000000LL + i, i + 1, 1 + i % 12, 1 + i % 28, i % 24, i % 60,
          statuses[random() % 7], 1000 + int(random() % 90000));
      out += head;
      const int lines = 2 + int(random() % 3);
      for (int l = 0; l < lines; ++l) {
        if (l > 0) out += ',';
        appendLine(out, random, ++lineId);
      }
      out += R"(],"branch":{"createdBy":null,"createdDate":null,"lastModifiedBy":null,"lastModifiedDate":null,)"
             R"("id":11,"name":"Main","address":"Moi Avenue","main":true,"latitude":"-1.28","longitude":"36.82"},"ordered_by":)";
      appendParty(out, 1000 + i % 3000, "Pharmacy", "PHARMACY");
      out += R"(,"ordered_to":)";
      appendParty(out, 9, "Dawa Distributors", "DISTRIBUTOR");
      out += '}';
    }
    return out + "]";
  }();
  return bytes;
}

using list_bench::peakMegabytes;

// The answer as the API client hands it over.
const QByteArray& answer() {
  static const QByteArray bytes = list_bench::answerOf(answerBytes());
  return bytes;
}

// As the orders service holds them: newest first (converted and turned on its worker).
OrderList newestFirst() {
  std::vector<DataOrderItem> orders = DataOrderItem::listFromAnswer(answer());
  std::reverse(orders.begin(), orders.end());
  return OrderList(std::move(orders));
}

UIOrdersRootInputs inputsFor(const OrderList& list, OrderStatus status) {
  return {.statusFilter = status,
          .onStatusChanged = [](OrderStatus) {},
          .orders = ShownOrders(list, status),
          .onOpen = [](qint64) {},
          .businessType = QStringLiteral("DISTRIBUTOR"),
          .onRefresh = [] {}};
}

void AnswerToPaintedList(benchmark::State& state) {
  UIOrdersRoot screen({});
  screen.resize(900, 800);
  screen.show();
  for (auto _ : state) {
    screen.setInputs(inputsFor(newestFirst(), OrderStatus::all));
    benchmark::DoNotOptimize(screen.grab());
  }
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(AnswerToPaintedList)->Unit(benchmark::kMillisecond);

// A new list (a refresh's) handed to the screen and painted; two lists take turns so that each one is
// new to the screen.
void ListToPaintedList(benchmark::State& state) {
  const OrderList lists[] = {newestFirst(), newestFirst()};
  UIOrdersRoot screen({});
  screen.resize(900, 800);
  screen.show();
  int next = 0;
  for (auto _ : state) {
    screen.setInputs(inputsFor(lists[next++ % 2], OrderStatus::all));
    benchmark::DoNotOptimize(screen.grab());
  }
}
BENCHMARK(ListToPaintedList)->Unit(benchmark::kMillisecond);

// One tap on the next status chip: the filtering pass over the list, the screen's update, one paint.
void StatusChipSwitch(benchmark::State& state) {
  const OrderList list = newestFirst();
  UIOrdersRoot screen(inputsFor(list, OrderStatus::all));
  screen.resize(900, 800);
  screen.show();
  std::size_t next = 1;
  for (auto _ : state) {
    screen.setInputs(inputsFor(list, kOrderStatuses[next++ % kOrderStatuses.size()]));
    benchmark::DoNotOptimize(screen.grab());
  }
}
BENCHMARK(StatusChipSwitch)->Unit(benchmark::kMillisecond);

void Convert(benchmark::State& state) { list_bench::convert(state, answer(), &DataOrderItem::listFromAnswer); }
BENCHMARK(Convert)->Unit(benchmark::kMillisecond);

void Parse(benchmark::State& state) { list_bench::parse(state, answerBytes()); }
BENCHMARK(Parse)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return list_bench::run(argc, argv, &answerBytes); }

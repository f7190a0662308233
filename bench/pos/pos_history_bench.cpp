// The point-of-sale history at 100,000 sales, in client memory and time. Run by hand on a release build:
//
//   QT_QPA_PLATFORM=offscreen build/release/bin/bench_pos_history paged   # as the application does it
//   QT_QPA_PLATFORM=offscreen build/release/bin/bench_pos_history whole   # every page walked at start
//
// The pages are shaped as GET "/pos" answers them (each sale repeating its branch and business, and each
// line its whole stock line, product and branch), 1,000 sales a page, two lines a sale, 300 products,
// written one at a time as text so the bytes never pile up, each in a buffer with the spare room the API
// client leaves after an answer's bytes. "paged" converts each page as the service does
// (each sale made compact as soon as it is read) and shows it in the history screen:
// the first page, then every older page joined below as if the user scrolled to the end each time.
// "whole" keeps every page's converted records, as the history did when it walked the whole history
// at start. Each mode runs in its own process, since the peak resident memory (VmHWM) only grows.

#include "app_ui/src/sreens/pos_ui/pos_history_model.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_history.h"
#include "configuration/src/orders/sales_list.h"
#include "platform/http_transport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QScrollBar>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <deque>
#include <iterator>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSales = 100000;
constexpr int kPage = 1000;
constexpr int kProducts = 300;

// A line of /proc/self/status, in MB.
double statusMegabytes(const char* key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(qsizetype(std::strlen(key)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

nlohmann::ordered_json branchJson() {
  nlohmann::ordered_json business = {
      {"createdBy", nullptr}, {"createdDate", 1700000000000}, {"lastModifiedBy", nullptr},
      {"lastModifiedDate", 1700000000000}, {"id", 3}, {"name", "Uzima Pharmacy"}, {"address", "Moi Avenue, Nairobi"},
      {"country", "Kenya"}, {"pharmacode", "PH-2231"}, {"status", "ACTIVE"}, {"type", "PHARMACY"},
      {"latitude", -1.2833}, {"longitude", 36.8167}, {"test", false}, {"currency", "KES"},
      {"business_website", nullptr}, {"business_logo", "http://127.0.0.1:8080/uploads/logo.png"},
      {"business_cover_photo", nullptr}, {"socials", nullptr}};
  return {{"createdBy", nullptr}, {"createdDate", 1700000000000}, {"lastModifiedBy", nullptr},
          {"lastModifiedDate", 1700000000000}, {"id", 11}, {"name", "Main"}, {"address", "Moi Avenue"},
          {"business", business}, {"main", true}, {"latitude", "-1.28"}, {"longitude", "36.82"}};
}

nlohmann::ordered_json stockJson(int product, const nlohmann::ordered_json& branch) {
  const std::string name = "Product " + std::to_string(product) + " Tablets";
  return {{"createdBy", "Amina Otieno"}, {"createdDate", 1700000000000}, {"lastModifiedBy", "Amina Otieno"},
          {"lastModifiedDate", 1700000000000}, {"id", 5000 + product},
          {"product", {{"createdBy", nullptr}, {"createdDate", 1700000000000}, {"lastModifiedBy", nullptr},
                       {"lastModifiedDate", 1700000000000}, {"id", 300 + product}, {"name", name},
                       {"alternative_names", nlohmann::ordered_json::array({name + " generic"})}, {"packSize", "10x10"},
                       {"strength", nlohmann::ordered_json::array({"500mg"})}, {"brand", "Brand " + std::to_string(product % 40)}}},
          {"quantity", 240}, {"alert_quantity", 20}, {"branch", branch}, {"strength", "500mg"},
          {"notification_period", 30}, {"selling_price", 50.0 + product}, {"cost_price", 30.0 + product},
          {"promotion", false}, {"promotion_amt", nullptr}, {"promotion_percentage", nullptr},
          {"desired_quantity", 100}, {"expiry_date", 1800000000000}, {"isTaxable", true}, {"taxRate", 16.0}};
}

// Each product's stock line as JSON text, made once: the pages are written as text around them, so
// building a page costs its own bytes and nothing more (a tree of each page would be the bench's own
// peak, not the history's).
const std::vector<std::string>& stockTexts(const nlohmann::ordered_json& branch) {
  static const std::vector<std::string> texts = [&] {
    std::vector<std::string> out;
    for (int product = 0; product < kProducts; ++product) out.push_back(stockJson(product, branch).dump());
    return out;
  }();
  return texts;
}

// The page of sales numbered `first` to `first + count - 1`, oldest first, about 27 sales a day.
QByteArray pageJson(int first, int count, const nlohmann::ordered_json& branch) {
  static const QByteArray branchText = QByteArray::fromStdString(branch.dump());
  const std::vector<std::string>& stocks = stockTexts(branch);
  const QDate start(2025, 1, 1);
  QByteArray out = "[";
  out.reserve(qsizetype(count) * 4400 + platform::kBodySlack);
  char buffer[512];
  for (int id = first; id < first + count; ++id) {
    const QByteArray date = (start.addDays(id / 274).toString(Qt::ISODate) +
                             QStringLiteral("T%1:%2:00").arg(8 + id % 10, 2, 10, QLatin1Char('0')).arg(id % 60, 2, 10, QLatin1Char('0')))
                                .toLatin1();
    std::snprintf(buffer, sizeof buffer,
                  R"(%s{"createdBy":"%s","createdDate":1700000000000,"lastModifiedBy":null,"lastModifiedDate":1700000000000,)"
                  R"("id":%d,"order_date":"%s","order_status":"COMPLETED","order_type":"POS","payment_amount":150.0,)"
                  R"("discount":0.0,"payment_status":"PAID","payment_type":"%s","payment_date":null,"payment_ref":null,)"
                  R"("delivery_date":null,"delivery_status":null,"delivery_type":null,"delivery_address":null,"orderDetails":[)",
                  id == first ? "" : ",", id % 3 ? "Amina Otieno" : "Brian Kip", id, date.constData(), id % 4 ? "CASH" : "MPESA");
    out += buffer;
    for (int l = 0; l < 2; ++l) {
      const int product = (id * 7 + l * 13) % kProducts;
      std::snprintf(buffer, sizeof buffer,
                    R"(%s{"createdBy":"Amina Otieno","createdDate":1700000000000,"lastModifiedBy":null,)"
                    R"("lastModifiedDate":1700000000000,"id":%d,"quantity":%d,"item_price":%d.0,"total_price":%d.0,)"
                    R"("status":null,"stocks":[)",
                    l == 0 ? "" : ",", id * 2 + l, 1 + l, 50 + product, (50 + product) * (1 + l));
      out += buffer;
      out.append(stocks[std::size_t(product)].data(), qsizetype(stocks[std::size_t(product)].size()));
      out += R"(],"stock_transfer":null})";
    }
    out += R"(],"branch":)";
    out += branchText;
    out += R"(,"ordered_by":null,"ordered_to":null})";
  }
  out += "]";
  return out;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The history screen painted as it stands.
void paint(UIPosHistory& history) {
  QCoreApplication::processEvents();
  history.list()->doItemsLayout();
  (void)history.grab();
}

int paged(const nlohmann::ordered_json& branch) {
  SoldSaleCompactor compactor;
  UIPosHistory history([] {});
  history.resize(900, 800);
  history.show();
  const QDate today(2026, 12, 16);

  // The newest page first.
  QByteArray bytes = pageJson(kSales - kPage + 1, kPage, branch);
  QElapsedTimer clock;
  clock.start();
  SalesList held(compactor.compactAnswer(bytes));
  history.setSales(held, today);
  history.setOlder(OlderSales::more);
  paint(history);
  const double firstPainted = double(clock.nsecsElapsed()) / 1e6;
  bytes = QByteArray();
  const double firstPeak = statusMegabytes("VmHWM:");

  std::vector<double> perPage;
  for (int first = kSales - 2 * kPage + 1; first >= 1; first -= kPage) {
    bytes = pageJson(first, kPage, branch);
    clock.restart();
    held = held.withOlder(compactor.compactAnswer(bytes));
    history.setSales(held, today);
    history.setOlder(first == 1 ? OlderSales::none : OlderSales::more);
    history.list()->verticalScrollBar()->setValue(history.list()->verticalScrollBar()->maximum());
    paint(history);
    perPage.push_back(double(clock.nsecsElapsed()) / 1e6);
    bytes = QByteArray();
  }
  std::printf("paged: %zu sales held, %d rows\n", held.size(), history.model()->rowCount());
  std::printf("  first page painted: %.1f ms, VmHWM after it: %.1f MB\n", firstPainted, firstPeak);
  std::printf("  older page (convert, join, paint): median %.1f ms, slowest %.1f ms\n", median(perPage),
              *std::max_element(perPage.begin(), perPage.end()));
  std::printf("  after all %d: VmHWM %.1f MB, VmRSS %.1f MB\n", kSales, statusMegabytes("VmHWM:"),
              statusMegabytes("VmRSS:"));
  return 0;
}

int whole(const nlohmann::ordered_json& branch) {
  // As the walk did it: the pages kept newest first, then moved into one list, oldest first.
  std::deque<std::vector<DataOrderItem>> pages;
  double firstPeak = 0;
  for (int first = kSales - kPage + 1; first >= 1; first -= kPage) {
    pages.push_front(DataOrderItem::listFromAnswer(pageJson(first, kPage, branch)));
    if (firstPeak == 0) firstPeak = statusMegabytes("VmHWM:");
  }
  std::vector<DataOrderItem> all;
  all.reserve(std::size_t(kSales));
  for (auto& page : pages) std::move(page.begin(), page.end(), std::back_inserter(all));
  pages.clear();
  std::printf("whole: %zu sales held as converted records\n", all.size());
  std::printf("  VmHWM after the first page: %.1f MB\n", firstPeak);
  std::printf("  after all %d: VmHWM %.1f MB, VmRSS %.1f MB\n", kSales, statusMegabytes("VmHWM:"),
              statusMegabytes("VmRSS:"));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("paged");
  const nlohmann::ordered_json branch = branchJson();
  std::printf("a page: %.2f MB of JSON\n", double(pageJson(1, kPage, branch).size()) / 1e6);
  std::printf("VmHWM at start: %.1f MB\n", statusMegabytes("VmHWM:"));
  return mode == QLatin1String("whole") ? whole(branch) : paged(branch);
}

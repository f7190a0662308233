// Orders against the real backend: Uzima Pharmacy orders two products from Medisource Distributors;
// the distributor cuts one line short on the order's page, the pharmacy accepts the changed order, the
// distributor prepares and ships it, the pharmacy takes delivery refusing the other line, and the
// distributor takes the refused units back. Both shelves are counted after every step.

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/networking/apis/http_transport_provider.h"
#include "app/modules/orders/service/orders_service.h"
#include "app/modules/orders/view/order_detail_page.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/orders_ui/ui_order_detail.h"
#include "configuration/src/environment.h"
#include "e2e_fixture.h"
#include "platform/testing/await_task.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>

using platform::testing::awaitTask;
using platform::testing::drainEvents;

namespace {

const QString kPharmacy = QStringLiteral("owner@uzima.example");
const QString kDistributor = QStringLiteral("owner@medisource.example");

// What the distributor charges for a product now: the first-expiry unexpired line with units.
struct Offer {
  qint64 productId = 0;
  long long priceCents = 0;
};

class OrdersEndToEnd : public e2e::EndToEndTest {
 protected:
  std::shared_ptr<AuthenticationNotifier> auth() { return container().read(authenticationServiceProvider); }
  std::shared_ptr<OrdersServiceNotifier> orders() { return container().read(ordersServiceProvider); }
  const AuthData& session() { return *auth()->state().dataOrNull(); }

  void signInAs(const QString& email) {
    awaitTask(auth()->newLogin(email, e2e::server().demoPassword()));
    ASSERT_EQ(session().user.email, email);
  }

  ApiProvider api() {
    return ApiProvider(AppConfig::instance().baseUrl, container().read(httpTransportProvider), session().branch.id);
  }

  // Units of each product on the signed-in branch's shelf, over all its lines.
  std::map<qint64, long long> shelf() {
    std::map<qint64, long long> units;
    const Json lines = awaitTask(api().get(QStringLiteral("/stock"), session().tokenData.accessToken));
    for (const Json& line : lines) units[line["product"]["id"].get<qint64>()] += line["quantity"].get<long long>();
    return units;
  }

  // Two untaxed products the distributor can supply 10 of, at the price it charges for them.
  std::vector<Offer> twoOffers() {
    const Json lines = awaitTask(api().get(QStringLiteral("/stock"), session().tokenData.accessToken));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    std::map<qint64, const Json*> first;  // product -> its first-expiry sellable line
    auto expiry = [](const Json& line) {
      return line["expiry_date"].is_null() ? std::numeric_limits<qint64>::max() : line["expiry_date"].get<qint64>();
    };
    for (const Json& line : lines) {
      if (line["expiry_date"].is_number() && line["expiry_date"].get<qint64>() < now) continue;
      if (line["quantity"].get<long long>() <= 0) continue;
      const qint64 product = line["product"]["id"].get<qint64>();
      const Json*& held = first[product];
      if (!held || std::pair(expiry(line), line["id"].get<qint64>()) < std::pair(expiry(*held), (*held)["id"].get<qint64>()))
        held = &line;
    }
    std::vector<Offer> offers;
    for (const auto& [product, line] : first) {
      if (offers.size() == 2) break;
      if ((*line)["isTaxable"] == true || !(*line)["selling_price"].is_number() || (*line)["quantity"].get<long long>() < 10)
        continue;
      offers.push_back({product, std::llround((*line)["selling_price"].get<double>() * 100)});
    }
    return offers;
  }

  // The order as the signed-in side's list holds it after a fresh fetch.
  DataOrderItem order(qint64 id) {
    awaitTask(orders()->init());
    for (const DataOrderItem& item : *orders()->state().orders.dataOrNull())
      if (item.id == id) return item;
    ADD_FAILURE() << "order " << id << " is not in the list";
    return {};
  }

  // The order's page, shown, once it shows the order.
  std::unique_ptr<OrderDetailPage> openPage(qint64 id) {
    auto page = std::make_unique<OrderDetailPage>(container(), id, [] {});
    page->resize(900, 700);
    page->show();
    EXPECT_TRUE(e2e::waitUntil([&] { return page->screen()->order().has_value(); }));
    return page;
  }

  void click(QWidget* root, const char* name) {
    auto* button = root->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // The dialog the last click opened.
  ADialog* openDialog() {
    drainEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto dialogs = top->findChildren<ADialog*>(); !dialogs.isEmpty()) return dialogs.back();
    return nullptr;
  }

  // Waits until the signed-in side's service holds the order in `status`.
  bool reaches(qint64 id, const QString& status) {
    return e2e::waitUntil([&] {
      const OrderList* list = orders()->state().orders.dataOrNull();
      if (!list) return false;
      for (const DataOrderItem& item : *list)
        if (item.id == id) return item.orderStatus == status;
      return false;
    });
  }
};

TEST_F(OrdersEndToEnd, AnOrderGoesFromPendingToAReturnWithTheGoods) {
  signInAs(kDistributor);
  const qint64 distributorId = session().branch.business->id;
  const std::vector<Offer> offers = twoOffers();
  ASSERT_EQ(offers.size(), 2u);
  const qint64 cut = offers[0].productId;      // 5 ordered, 3 supplied, all delivered
  const qint64 refused = offers[1].productId;  // 4 ordered and supplied, refused at delivery
  const auto distributorBefore = shelf();

  signInAs(kPharmacy);
  const auto pharmacyBefore = shelf();
  Json lines = Json::array();
  long long totalCents = 0;
  for (const auto& [offer, quantity] : {std::pair(offers[0], 5LL), std::pair(offers[1], 4LL)}) {
    lines.push_back(Json{{"product_id", offer.productId},
                         {"quantity", quantity},
                         {"item_price", double(offer.priceCents) / 100},
                         {"total_price", double(offer.priceCents * quantity) / 100}});
    totalCents += offer.priceCents * quantity;
  }
  // A few days ahead in the shop's calendar (Nairobi), as the ordering screen offers.
  const QDate due = QDateTime::currentDateTimeUtc().addSecs(3 * 3600).date().addDays(4);
  const QString deliveryDate = QStringLiteral("%1-%2-%3").arg(due.year()).arg(due.month()).arg(due.day());
  const Json placed = awaitTask(api().post(
      QStringLiteral("/orders/place"),
      Json{{"order_type", "MOBILE"},     {"payment_amount", double(totalCents) / 100},
           {"payment_type", "MPESA"},    {"payment_ref", "demo_0123456789ab"},
           {"delivery_date", deliveryDate.toStdString()}, {"delivery_period", "MORNING"},
           {"delivery_type", "INTERNAL"}, {"ordered_to", distributorId},
           {"order_details", lines}},
      session().tokenData.accessToken));
  const qint64 id = placed["id"].get<qint64>();
  EXPECT_EQ(order(id).orderStatus, QString("PENDING"));
  EXPECT_EQ(shelf(), pharmacyBefore);

  // The distributor supplies 3 of the first product: the units leave its shelf at once.
  signInAs(kDistributor);
  {
    auto page = openPage(id);
    click(page->screen(), "AcceptPartly");
    ADialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    const auto blocks = dialog->findChildren<QWidget*>("DecisionLine");
    ASSERT_EQ(blocks.size(), 2);
    QTest::keyClicks(blocks[0]->findChild<QLineEdit*>("DecisionAmount"), "3");
    click(dialog, "DecisionConfirm");
    ASSERT_TRUE(reaches(id, "PARTIALLY-ACCEPTED"));
  }
  auto distributorNow = shelf();
  EXPECT_EQ(distributorNow[cut], distributorBefore.at(cut) - 3);
  EXPECT_EQ(distributorNow[refused], distributorBefore.at(refused) - 4);

  // The pharmacy accepts the changed order.
  signInAs(kPharmacy);
  {
    auto page = openPage(id);
    click(page->screen(), "AcceptPartialOrder");
    ADialog* choice = openDialog();
    ASSERT_NE(choice, nullptr);
    click(choice, "ChoiceYes");
    ASSERT_TRUE(reaches(id, "ACCEPTED"));
  }
  EXPECT_EQ(shelf(), pharmacyBefore);

  // The distributor prepares and ships it; nothing moves meanwhile.
  signInAs(kDistributor);
  {
    auto page = openPage(id);
    click(page->screen(), "StartPreparing");
    ASSERT_TRUE(reaches(id, "PREPARING"));
    ASSERT_TRUE(e2e::waitUntil([&] { return page->screen()->findChild<QPushButton*>("StartShipping") != nullptr; }));
    click(page->screen(), "StartShipping");
    ASSERT_TRUE(reaches(id, "SHIPPED"));
  }
  EXPECT_EQ(shelf(), distributorNow);

  // The pharmacy takes delivery and refuses the second line: only the first comes onto its shelf.
  signInAs(kPharmacy);
  {
    auto page = openPage(id);
    click(page->screen(), "AcceptDelivery");
    ADialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    const auto blocks = dialog->findChildren<QWidget*>("DecisionLine");
    ASSERT_EQ(blocks.size(), 2);
    click(blocks[1], "DecisionDeny");
    click(dialog, "DecisionConfirm");
    ASSERT_TRUE(reaches(id, "DELIVERED"));
  }
  const DataOrderItem delivered = order(id);
  EXPECT_EQ(anyText(delivered.deliveryStatus), "BACKORDER");
  auto pharmacyNow = shelf();
  EXPECT_EQ(pharmacyNow[cut], (pharmacyBefore.count(cut) ? pharmacyBefore.at(cut) : 0) + 3);
  EXPECT_EQ(pharmacyNow[refused], pharmacyBefore.count(refused) ? pharmacyBefore.at(refused) : 0);

  // The distributor takes the refused units back.
  signInAs(kDistributor);
  {
    auto page = openPage(id);
    auto* returned = page->screen()->findChild<QPushButton*>("ReturnedItems");
    ASSERT_NE(returned, nullptr);
    EXPECT_EQ(returned->text(), "1 Item returned");
    click(page->screen(), "ReturnedItems");
    ADialog* choice = openDialog();
    ASSERT_NE(choice, nullptr);
    click(choice, "ChoiceYes");
    ASSERT_TRUE(e2e::waitUntil([&] {
      const OrderList* list = orders()->state().orders.dataOrNull();
      if (!list) return false;
      for (const DataOrderItem& item : *list)
        if (item.id == id) return anyText(item.deliveryStatus) != "BACKORDER";
      return false;
    }));
  }
  const DataOrderItem settled = order(id);
  for (const OrderDetailData& line : settled.orderDetails) {
    const bool wasRefused = line.product() && line.product()->id == refused;
    EXPECT_EQ(line.status, QString(wasRefused ? "DENIED" : "PARTIALLY-ACCEPTED"));
  }
  distributorNow = shelf();
  EXPECT_EQ(distributorNow[cut], distributorBefore.at(cut) - 3);
  EXPECT_EQ(distributorNow[refused], distributorBefore.at(refused));
}

}  // namespace

/*
 * Checks the order detail screen on one sample order: the banners and buttons of its actions card,
 * the party, total and line texts, and the dialogs that return or decide lines. Tests vary the
 * sample by editing its JSON before it is parsed, pass it to setInputs with the business type of
 * the side looking, and find widgets by object name. Dialogs open and answer through the event
 * loop, so events are drained before a dialog is looked up and again before the recorded callback
 * is read. The rules for the request bodies are tested separately, without a window.
 */
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/orders_ui/order_actions_card.h"
#include "app_ui/src/sreens/orders_ui/order_decisions.h"
#include "app_ui/src/sreens/orders_ui/order_lines_view.h"
#include "app_ui/src/sreens/orders_ui/partial_order_acceptance.h"
#include "app_ui/src/sreens/orders_ui/ui_order_detail.h"
#include "platform/testing/await_task.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Line 7: 5 x 10.0 of Amoxil; line 9: 8 x 2.5 of Panadol; line 11 names no product.
const char* kOrder = R"({
  "id": 42, "order_status": "PENDING", "payment_type": "CASH", "order_date": "2025-03-04T10:00:00",
  "delivery_address": "Moi Avenue",
  "ordered_by": {"id": 3, "name": "Uzima Pharmacy", "address": "Kisumu", "type": "PHARMACY"},
  "ordered_to": {"id": 4, "name": "Dawa Distributors", "address": "Nairobi", "type": "DISTRIBUTOR"},
  "orderDetails": [
    {"id": 7, "quantity": 5, "item_price": 10.0, "total_price": 100.0,
     "stocks": [{"id": 70, "product": {"id": 700, "name": " Amoxil ", "brand": "Beecham"}}]},
    {"id": 9, "quantity": 8, "item_price": 2.5, "total_price": 250.5, "status": "PEDNING-DENIED",
     "stocks": [{"id": 90, "product": {"id": 900, "name": "Panadol", "brand": "GSK"}}]},
    {"id": 11, "quantity": 1, "item_price": 1.0, "stocks": []}
  ]})";

// The edit works on the JSON, so changed fields still pass through fromJson. The check matters
// because calling an empty std::function throws.
DataOrderItem order(const std::function<void(Json&)>& edit = {}) {
  Json json = Json::parse(kOrder);
  if (edit) edit(json);
  return DataOrderItem::fromJson(json);
}

// Collects the texts of all labels with this name at any depth. Comparing the result with a
// one-element vector therefore also proves that no second label, such as one left from earlier
// inputs, is present.
std::vector<QString> texts(const QWidget* root, const QString& name) {
  std::vector<QString> found;
  for (const auto* label : root->findChildren<QLabel*>(name)) found.push_back(label->text());
  return found;
}

// Shows the screen in a real window and records its callbacks. All three write to the same string:
// the line lists as dumped JSON, the backorder answer as the action followed directly by the order
// id.
class OrderDetailScreenTest : public ::testing::Test {
 protected:
  OrderDetailScreenTest() {
    screen = new UIOrderDetail(
        {.onDeliver = [this](const Json& lines) { sent = lines.dump(); },
         .onPartialAccept = [this](const Json& lines) { sent = lines.dump(); },
         .onBackorder = [this](const QString& action, qint64 id) { sent = (action + QString::number(id)).toStdString(); }},
        &window);
    window.resize(900, 700);
    // The tests size the screen by hand, so whenever the window is resized the screen must be
    // resized too.
    screen->resize(window.size());
    window.show();
  }

  // Looked up on each call instead of being stored, so it stays right if new inputs rebuild the
  // card.
  QWidget* card() const { return screen->findChild<QWidget*>("OrderActionsCard"); }

  // The dialog the last click opened (its coroutine is already waiting on it).
  ADialog* openDialog() {
    platform::testing::drainEvents();
    auto dialogs = window.findChildren<ADialog*>();
    // Takes the last dialog found under the window, or null when there is none, so callers assert
    // on the result before using it.
    return dialogs.isEmpty() ? nullptr : dialogs.back();
  }

  QWidget window;
  UIOrderDetail* screen;
  std::string sent;
};

}  // namespace

TEST(OrderDecisionsTest, BodiesFollowTheLastChoiceAndTheTypedQuantity) {
  const std::vector<OrderDetailData> lines = order().orderDetails;
  // One user action on a line. An empty optional leaves that half of the decision alone, which is
  // different from passing false or an empty text.
  struct Step {
    qint64 line;
    std::optional<bool> accepted;
    std::optional<QString> amount;
  };
  struct Row {
    const char* what;
    std::vector<Step> steps;
    const char* partial;
    const char* refused;
  };
  const std::vector<Row> rows = {
      {"deny one line, type a quantity for another",
       {{7, false, {}}, {9, {}, "3"}},
       R"([{"id":7,"status":"DENIED","price":10.0,"amount":5,"name":" Amoxil "},)"
       R"({"id":9,"status":"PARTIALLY-ACCEPTED","price":2.5,"amount":3,"name":"Panadol"}])",
       R"([{"id":7}])"},
      {"a quantity that is no whole number is the ordered one",
       {{9, {}, "3x"}, {9, true, {}}},
       R"([{"id":9,"status":"ACCEPTED","price":2.5,"amount":8,"name":"Panadol"}])", "[]"},
      {"a typed quantity survives a later Accept, not a Deny",
       {{9, {}, " 4 "}, {7, true, {}}, {9, false, {}}},
       R"([{"id":9,"status":"DENIED","price":2.5,"amount":8,"name":"Panadol"},)"
       R"({"id":7,"status":"ACCEPTED","price":10.0,"amount":5,"name":" Amoxil "}])",
       R"([{"id":9}])"},
      {"untouched", {}, "[]", "[]"},
  };
  for (const Row& row : rows) {
    OrderDecisions decisions;
    for (const Step& step : row.steps) {
      if (step.accepted) decisions.setAccepted(step.line, *step.accepted);
      if (step.amount) decisions.setAmount(step.line, *step.amount);
    }
    // Comparing dumped text makes the order of lines, the order of keys and the form of numbers
    // (10.0, not 10) part of the check.
    EXPECT_EQ(partialAcceptanceLines(lines, decisions).dump(), row.partial) << row.what;
    EXPECT_EQ(refusedDeliveryLines(decisions).dump(), row.refused) << row.what;
  }
  // With nothing refused the backorder key is left out altogether, whereas a partial acceptance
  // without lines still carries its empty array.
  EXPECT_EQ(deliveryBody(Json::array()).dump(), R"({"order_status":"DELIVERED"})");
  EXPECT_EQ(deliveryBody(Json::parse(R"([{"id":7}])")).dump(), R"({"order_status":"DELIVERED","backorder":[{"id":7}]})");
  EXPECT_EQ(partialAcceptanceBody(Json::array()).dump(), R"({"order_status":"PARTIALLY-ACCEPTED","partially_accepted":[]})");
  // A leading plus is accepted; a fraction gives no value, and neither does a run of twenty nines,
  // which is too large for 64 bits.
  EXPECT_EQ(wholeNumber("+12"), 12);
  EXPECT_EQ(wholeNumber("2.5"), std::nullopt);
  EXPECT_EQ(wholeNumber("99999999999999999999"), std::nullopt);
}

TEST_F(OrderDetailScreenTest, TheCardOffersTheNextStepOfTheSideLooking) {
  struct Row {
    const char* status;
    // Null leaves delivery_status out of the JSON, as opposed to sending it empty.
    const char* delivery;
    bool pharmacy;
    std::vector<QString> banners;  // "tone:text"
    std::vector<QString> buttons;
  };
  const std::vector<Row> rows = {
      {"PENDING", nullptr, true, {"red:ORDER PENDING"}, {}},
      {"PENDING", nullptr, false, {"red:ORDER PENDING"}, {"DECLINE ORDER", "ACCEPT PARTIALY", "ACCEPT ORDER"}},
      {"ACCEPTED", nullptr, true, {"green:ORDER ACCEPTED"}, {}},
      {"ACCEPTED", nullptr, false, {}, {"START PREPARING"}},
      {"PREPARING", nullptr, true, {"green:PREPARING ORDER"}, {}},
      {"PREPARING", nullptr, false, {}, {"START SHIPPING"}},
      {"SHIPPED", nullptr, true, {}, {"ACCEPT DELIVERY"}},
      {"SHIPPED", nullptr, false, {"green:ORDER SHIPPED"}, {}},
      {"PARTIALLY-ACCEPTED", nullptr, true, {}, {"ACCEPT PARTIAL ORDER"}},
      {"PARTIALLY-ACCEPTED", nullptr, false, {"white:ORDER PATIALLY ACCEPTED"}, {}},
      {"DELIVERED", "BACKORDER", true, {"white:BACK-ORDER"}, {}},
      {"DELIVERED", "BACKORDER", false, {}, {"1 Item returned"}},
      {"DELIVERED", "DONE", false, {"white:ORDER DELIVERED"}, {}},
      {"DELIVERED", nullptr, true, {"white:ORDER DELIVERED"}, {}},
      {"DECLINED", nullptr, true, {"red:ORDER DECLINED"}, {}},
      {"DECLINED", nullptr, false, {"red:ORDER DECLINED"}, {}},
      {"pending", nullptr, false, {}, {}},
  };
  for (const Row& row : rows) {
    // One screen serves all rows, so this also checks that nothing from the previous row stays in
    // the card.
    screen->setInputs(order([&](Json& json) {
                        json["order_status"] = row.status;
                        if (row.delivery) json["delivery_status"] = row.delivery;
                      }),
                      row.pharmacy ? "PHARMACY" : "DISTRIBUTOR");
    const std::string what = std::string(row.status) + (row.pharmacy ? " pharmacy" : " supplier");
    std::vector<QString> banners, buttons;
    for (const auto* label : card()->findChildren<QLabel*>("OrderBanner"))
      banners.push_back(label->property("tone").toString() + ":" + label->text());
    // The buttons are compared in the order in which they sit among the card's children, so a
    // change in that order fails the test.
    for (const auto* button : card()->findChildren<QPushButton*>()) buttons.push_back(button->text());
    EXPECT_EQ(banners, row.banners) << what;
    EXPECT_EQ(buttons, row.buttons) << what;
    // Lines show whatever the status.
    EXPECT_EQ(screen->lines()->linesModel()->rowCount(), 3) << what;
  }
}

TEST_F(OrderDetailScreenTest, ShowsThePartyLinesAndTotalsAsPlainNumbers) {
  // The heading and name describe the other party: a pharmacy sees whom the order went to, a
  // distributor sees who placed it.
  screen->setInputs(order(), "PHARMACY");
  EXPECT_EQ(texts(screen, "OrderPartyHeading"), std::vector<QString>{"ORDERED TO"});
  EXPECT_EQ(texts(screen, "OrderPartyName"), std::vector<QString>{"Dawa Distributors"});
  EXPECT_EQ(texts(screen, "OrderPaymentMethod"), std::vector<QString>{"Payment method CASH"});
  EXPECT_EQ(texts(screen, "OrderDate"), std::vector<QString>{"Date ordered Tuesday, March 4, 2025"});
  EXPECT_EQ(texts(screen, "OrderTotal"), std::vector<QString>{"Total  : 350.5"});  // 100.0 + 250.5 + none
  EXPECT_EQ(texts(screen, "OrderDeliveryAddress"), std::vector<QString>{"Delivery address : Moi Avenue"});

  const OrderLinesModel* model = screen->lines()->linesModel();
  // The name is shown with its surrounding spaces, untrimmed.
  EXPECT_EQ(model->index(0).data().toString(), " Amoxil ");
  EXPECT_EQ(model->index(0).data(OrderLinesModel::FiguresRole).toString(),
            "Quantity : 5  •  Price : 10.0  •  Total : 100.0");
  EXPECT_EQ(model->index(1).data(OrderLinesModel::StatusRole).toString(), "Status : PEDNING-DENIED");
  // A line without stocks falls back to a fixed title, and its absent total_price is written out
  // as null.
  EXPECT_EQ(model->index(2).data().toString(), "Product");
  EXPECT_EQ(model->index(2).data(OrderLinesModel::FiguresRole).toString(),
            "Quantity : 1  •  Price : 1.0  •  Total : null");

  screen->setInputs(order(), "DISTRIBUTOR");
  EXPECT_EQ(texts(screen, "OrderPartyHeading"), std::vector<QString>{"ORDERED FROM"});
  EXPECT_EQ(texts(screen, "OrderPartyName"), std::vector<QString>{"Uzima Pharmacy"});

  // The party block takes half the width on a wide window, all of it on a narrow one.
  auto* party = screen->findChild<QWidget*>("OrderParty");
  // At a width of 900 the block must stay under 600; at 450 it must exceed 337.
  EXPECT_LT(party->width(), screen->width() * 2 / 3);
  window.resize(450, 700);
  screen->resize(window.size());
  // The new width reaches the children only once pending layout events have run.
  platform::testing::drainEvents();
  EXPECT_GT(party->width(), screen->width() * 3 / 4);
  EXPECT_GT(card()->width(), 300);

  // Without an order the party name must disappear, including the one shown just before.
  screen->setInputs(std::nullopt, "PHARMACY");
  EXPECT_TRUE(screen->findChildren<QLabel*>("OrderPartyName").isEmpty());
}

TEST_F(OrderDetailScreenTest, ReturnedLinesAreCountedAndConfirmedBeforeTheyAreTakenBack) {
  screen->setInputs(order([](Json& json) {
                      json["order_status"] = "DELIVERED";
                      json["delivery_status"] = "BACKORDER";
                      json["orderDetails"][0]["status"] = "PEDNING-DENIED";
                    }),
                    "DISTRIBUTOR");
  auto* returned = card()->findChild<QPushButton*>("ReturnedItems");
  ASSERT_NE(returned, nullptr);
  EXPECT_EQ(returned->text(), "2 Item returned");
  QTest::mouseClick(returned, Qt::LeftButton);
  ADialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  // Texts are gathered from every label in the dialog, so the check does not depend on where the
  // wording is placed.
  std::vector<QString> shown;
  for (const auto* label : dialog->findChildren<QLabel*>()) shown.push_back(label->text());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Accept returned items"), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "2 Item have been returned"), shown.end());
  // Only this answer triggers the callback being checked; the action "accept" joined with order id
  // 42 gives "accept42".
  QTest::mouseClick(dialog->findChild<QPushButton*>("ChoiceYes"), Qt::LeftButton);
  platform::testing::drainEvents();
  EXPECT_EQ(sent, "accept42");
}

TEST_F(OrderDetailScreenTest, TheItemsDialogReturnsTheDecisionsInTheOrderTheLinesWereTouched) {
  screen->setInputs(order(), "DISTRIBUTOR");
  QTest::mouseClick(card()->findChild<QPushButton*>("AcceptPartly"), Qt::LeftButton);
  ADialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  const auto blocks = dialog->findChildren<QWidget*>("DecisionLine");
  ASSERT_EQ(blocks.size(), 2);  // the line without a product cannot be decided
  auto* deny = blocks[0]->findChild<QPushButton*>("DecisionDeny");
  auto* accept = blocks[0]->findChild<QPushButton*>("DecisionAccept");
  // Accept looks chosen before anything is touched, yet that is only the display: a line enters
  // the result once it is denied, accepted or given a quantity.
  EXPECT_TRUE(accept->property("filled").toBool());
  QTest::mouseClick(deny, Qt::LeftButton);
  EXPECT_TRUE(deny->property("filled").toBool());
  EXPECT_FALSE(accept->property("filled").toBool());
  // Typing a quantity is enough to decide the line; no button has to be pressed for it to be sent
  // as partially accepted with 3 of 8.
  QTest::keyClicks(blocks[1]->findChild<QLineEdit*>("DecisionAmount"), "3");
  QTest::mouseClick(dialog->findChild<QPushButton*>("DecisionConfirm"), Qt::LeftButton);
  platform::testing::drainEvents();
  EXPECT_EQ(sent, R"([{"id":7,"status":"DENIED","price":10.0,"amount":5,"name":" Amoxil "},)"
                  R"({"id":9,"status":"PARTIALLY-ACCEPTED","price":2.5,"amount":3,"name":"Panadol"}])");

  // The delivery check offers no quantity; confirmed untouched, nothing is refused.
  sent.clear();
  screen->setInputs(order([](Json& json) { json["order_status"] = "SHIPPED"; }), "PHARMACY");
  QTest::mouseClick(card()->findChild<QPushButton*>("AcceptDelivery"), Qt::LeftButton);
  dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLineEdit*>("DecisionAmount"), nullptr);
  QTest::mouseClick(dialog->findChild<QPushButton*>("DecisionConfirm"), Qt::LeftButton);
  platform::testing::drainEvents();
  // An empty list, not an empty string, proves that the callback ran, since the string was cleared
  // beforehand.
  EXPECT_EQ(sent, "[]");
}

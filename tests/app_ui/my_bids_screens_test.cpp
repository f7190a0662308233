/*
 * Tests the two bidding screens, the form that creates a bid and the list of bid orders, together
 * with the stock picker that the form opens. Data enters as JSON or stock lines, the tests click
 * and type on the real widgets, and the callbacks record what comes out in vectors. The screens
 * finish part of their work through the event loop, so helpers drain the pending events before
 * anything is read. Screens and dialogs live under the fixture's window, which is where open
 * dialogs are looked up.
 */
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/bidding_ui/add_product_to_bid.h"
#include "app_ui/src/sreens/bidding_ui/create_bid_tile.h"
#include "app_ui/src/sreens/bidding_ui/ui_create_bid.h"
#include "app_ui/src/sreens/bidding_ui/ui_my_bids.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"
#include "platform/testing/await_task.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using platform::testing::drainEvents;

// The first proposal has a chosen quantity of 10 and a desired one of 40, so a test can tell which
// of them fills the field. The spaces around its name and the null names are there to show that
// they pass through unchanged.
const Json kProposals = Json::parse(R"([
  {"product_id": 1, "product_name": " Amoxil 500 ", "product_alternative_names": null, "product_brand": "GSK",
   "quantity": 3, "desired_quantity": 40, "chosen_quantity": 10},
  {"product_id": 2, "product_name": "Panadol", "product_alternative_names": "['Calpol']", "product_brand": "GSK",
   "quantity": 0, "desired_quantity": 100, "chosen_quantity": 100}
])");

StockData stockLine(qint64 productId, const char* name, const char* brand, std::optional<qint64> quantity,
                    std::optional<qint64> desired) {
  StockData line;
  // Keeps the line's id apart from the product's id, 901 against 1, so that using one for the
  // other is noticed.
  line.id = 900 + productId;
  line.product = StockProductData{};
  line.product->id = productId;
  line.product->name = QString::fromLatin1(name);
  line.product->brand = QString::fromLatin1(brand);
  line.quantity = quantity;
  line.desiredQuantity = desired;
  return line;
}

// Product 1 is also among the proposals, but with other figures, so picking it replaces an item.
// Product 3 is new and has to be added.
const StockList kStock{stockLine(1, "Amoxil 500", "GSK", 7, 60), stockLine(3, "Brufen 400", "Abbott", 12, 30)};

std::vector<qint64> chosen(const QList<Json>& items) {
  std::vector<qint64> quantities;
  for (const Json& item : items) quantities.push_back(item["chosen_quantity"].get<qint64>());
  return quantities;
}

Json arrayOf(const QList<Json>& items) {
  // Starts as an explicit array, so an empty list gives [] and not null.
  Json array = Json::array();
  for (const Json& item : items) array.push_back(item);
  return array;
}

// Holds a shown window and opens the bid form inside it. Each press of the create button adds one
// list to sent, so the tests can check both how often and what was sent.
class CreateBidScreenTest : public ::testing::Test {
 protected:
  CreateBidScreenTest() {
    window.resize(700, 800);
    window.show();
  }
  // Passing no value stands for a stock list that has not arrived yet, which is different from an
  // empty one.
  UICreateBid* open(std::optional<StockList> stocks = kStock) {
    screen = new UICreateBid(PharmaBidItemData::formSidApi(kProposals), inputs(std::move(stocks)), &window);
    screen->resize(window.size());
    // The window is already visible, and a child added after that stays hidden until it is shown
    // itself.
    screen->show();
    return screen;
  }
  UICreateBidInputs inputs(std::optional<StockList> stocks) {
    return {.stocks = std::move(stocks), .onBack = [] {}, .onCreate = [this](QList<Json> items) { sent.push_back(items); }};
  }
  // Looks the tile up on each call, so a test does not hold on to a field whose tile has been
  // replaced. Null when the product has no tile.
  QLineEdit* field(qint64 productId) {
    auto* tile = screen->tile(productId);
    return tile ? tile->quantityField()->lineEdit() : nullptr;
  }
  void create() {
    QTest::mouseClick(screen->createButton(), Qt::LeftButton);
    drainEvents();
  }
  ADialog* openDialog() {
    drainEvents();
    auto dialogs = window.findChildren<ADialog*>();
    // The last child found is taken as the dialog opened most recently; null means that none is
    // open.
    return dialogs.isEmpty() ? nullptr : dialogs.back();
  }

  QWidget window;
  UICreateBid* screen = nullptr;
  std::vector<QList<Json>> sent;
};

TEST_F(CreateBidScreenTest, ProposalsBecomeTilesAskingForTheirDesiredQuantities) {
  open();
  ASSERT_EQ(screen->items().productIds(), (std::vector<qint64>{1, 2}));
  EXPECT_EQ(field(1)->text(), "40");
  EXPECT_EQ(field(2)->text(), "100");
  create();
  ASSERT_EQ(sent.size(), 1u);
  // Compared as text, so the order of the keys counts as well as the values. Only the chosen
  // quantity of the first item differs from the proposal: 40 in place of 10.
  EXPECT_EQ(arrayOf(sent[0]).dump(),
            R"([{"product_id":1,"product_name":" Amoxil 500 ","product_alternative_names":null,"product_brand":"GSK",)"
            R"("quantity":3,"desired_quantity":40,"chosen_quantity":40},)"
            R"({"product_id":2,"product_name":"Panadol","product_alternative_names":"['Calpol']","product_brand":"GSK",)"
            R"("quantity":0,"desired_quantity":100,"chosen_quantity":100}])");
}

TEST_F(CreateBidScreenTest, TheTypedQuantityIsSentAndAnEmptyFieldSendsZero) {
  struct Case {
    const char* typed;
    std::vector<qint64> sent;
  };
  for (const Case& c : {Case{"25", {25, 100}}, Case{"", {0, 100}}}) {
    SCOPED_TRACE(c.typed);
    sent.clear();
    open();
    // The field starts with "40", which has to go first, or typing "25" would add to it.
    field(1)->selectAll();
    QTest::keyClick(field(1), Qt::Key_Backspace);
    QTest::keyClicks(field(1), QString::fromLatin1(c.typed));
    create();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(chosen(sent[0]), c.sent);
    // The next round opens another screen in the same window, so this one is removed to leave a
    // single form there.
    delete screen;
  }
}

TEST_F(CreateBidScreenTest, RemovingTheLastItemShowsNoItemsAndStillSendsTheEmptyList) {
  open();
  for (const qint64 id : {1, 2}) {
    QTest::mouseClick(screen->tile(id)->removeButton(), Qt::LeftButton);
    drainEvents();
  }
  EXPECT_TRUE(screen->items().isEmpty());
  // With no items left, the usual add button gives way to the one in the centre.
  EXPECT_FALSE(screen->addMoreButton()->isVisible());
  EXPECT_TRUE(screen->centreAddMoreButton()->isVisible());
  std::vector<QString> texts;
  for (const auto* label : screen->findChildren<QLabel*>())
    if (label->isVisible()) texts.push_back(label->text());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "No items"), texts.end());
  create();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].isEmpty());
}

// Product 1 is picked through the dialog with a real click, and product 3 is added by a direct
// call. Both must take their figures from the stock line.
TEST_F(CreateBidScreenTest, AProductPickedFromStockReplacesItsItemInPlaceOrComesLast) {
  open();
  QTest::mouseClick(screen->addMoreButton(), Qt::LeftButton);
  ADialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  auto* picker = dialog->findChild<AddProductToBid*>();
  ASSERT_NE(picker, nullptr);
  QListView* list = picker->list();
  // A list view receives the mouse on its viewport, and the row's rectangle is given in the
  // viewport's coordinates. Row 0 is product 1.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
  drainEvents();
  screen->addFromStock(kStock[1]);

  const QList<Json> items = screen->items().objects();
  ASSERT_EQ(items.size(), 3);
  // The stock line replaces the whole item: the name loses its spaces, the quantity goes from 3 to
  // 7 and the chosen quantity becomes the desired 60. It still stands first in the list.
  EXPECT_EQ(items[0].dump(),
            R"({"product_id":1,"product_name":"Amoxil 500","product_alternative_names":null,"product_brand":"GSK",)"
            R"("quantity":7,"desired_quantity":60,"chosen_quantity":60})");
  EXPECT_EQ(items[1]["product_id"], 2);
  EXPECT_EQ(items[2]["product_id"], 3);
  EXPECT_EQ(field(1)->text(), "60");
  EXPECT_EQ(field(3)->text(), "30");
}

TEST_F(CreateBidScreenTest, AddMoreItemsWaitsForTheStockList) {
  open(std::nullopt);
  EXPECT_FALSE(screen->addMoreButton()->isEnabled());
  QTest::mouseClick(screen->addMoreButton(), Qt::LeftButton);
  EXPECT_EQ(openDialog(), nullptr);
  // The stock arrives later through new inputs, which must open the button without rebuilding the
  // items.
  screen->setInputs(inputs(kStock));
  EXPECT_TRUE(screen->addMoreButton()->isEnabled());
  EXPECT_EQ(field(1)->text(), "40");  // the items stay
}

TEST(AddProductToBidTest, TheSearchKeepsMatchingLinesWithTheirBrandAndQuantity) {
  StockData noBrand = stockLine(4, "Amoxicillin syrup", "", std::nullopt, std::nullopt);
  // Removes the brand altogether, since a missing brand is a different case from an empty one.
  noBrand.product->brand.reset();
  AddProductToBid picker(StockList{kStock[0], kStock[1], noBrand});
  struct Case {
    const char* query;
    std::vector<QString> titles;
  };
  // The queries cover an empty search that keeps everything, part of a name in another case, a
  // brand, and a text that matches nothing.
  for (const Case& c : {Case{"", {"Amoxil 500", "Brufen 400", "Amoxicillin syrup"}}, Case{"amox", {"Amoxil 500", "Amoxicillin syrup"}},
                        Case{"abbott", {"Brufen 400"}}, Case{"xyz", {}}}) {
    SCOPED_TRACE(c.query);
    picker.searchField()->setText(QString::fromLatin1(c.query));
    std::vector<QString> titles;
    for (int row = 0; row < picker.model()->rowCount(); ++row)
      titles.push_back(picker.model()->index(row, 0).data(TileTitleRole).toString());
    EXPECT_EQ(titles, c.titles);
  }
  // Brings all three lines back, so that rows 0 and 2 below are the first and last stock lines.
  picker.searchField()->clear();
  EXPECT_EQ(picker.model()->index(0, 0).data(TileSubtitleRole).toString(), "Brand : GSK\nAvailable Qty : 7");
  // With neither brand nor quantity the subtitle is empty, without labels for the missing values.
  EXPECT_EQ(picker.model()->index(2, 0).data(TileSubtitleRole).toString(), "");
}

// Bid orders ------------------------------------------------------------------------------------------

Json bid(qint64 id, const char* distributor, double amount, Json accepted) {
  // The distributor's id is ten times the bid's id, so accepting with the wrong one would show up
  // in the recorded calls.
  return {{"id", id}, {"amount", amount}, {"accepted", accepted}, {"placed_by", {{"id", id * 10}, {"name", distributor}}}};
}

// Builds an order with a single item. The date and the quantity are JSON values so that a test can
// pass a number, a string or null.
Json bidOrder(qint64 id, Json createdDate, const char* status, Json bids, Json quantity = 50) {
  return {{"id", id},
          {"createdDate", createdDate},
          {"status", status},
          {"bid_items",
           Json::array({{{"id", id * 100}, {"product", {{"id", 1}, {"name", "Amoxil 500"}, {"brand", "GSK"}}},
                         {"quantity", quantity}, {"bids", bids}}})}};
}

// Opens the list of bid orders and writes navigation, accepting and closing into one list of
// calls, so a test can check their order too.
class MyBidsScreenTest : public ::testing::Test {
 protected:
  MyBidsScreenTest() {
    window.resize(700, 800);
    window.show();
  }
  UIMyBids* open(const Json& orders) {
    screen = new UIMyBids(
        {.bidOrders = BidOrderDetailsData::fromSidApi(orders),
         .onBack = [] {},
         .onNavigate = [this](const QString& route) { calls.push_back(route); },
         .actions = {.onAccept = [this](qint64 id) { calls.push_back("accept " + QString::number(id)); },
                     .onClose = [this](qint64 id) { calls.push_back("close " + QString::number(id)); }}},
        &window);
    screen->resize(window.size());
    screen->show();
    drainEvents();
    return screen;
  }
  QString text(qint64 order, const char* name) {
    auto* card = screen->card(order);
    auto* label = card ? card->findChild<QLabel*>(name) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
  }
  QPushButton* button(const QString& name) { return screen->findChild<QPushButton*>(name); }
  ADialog* openDialog() {
    drainEvents();
    auto dialogs = window.findChildren<ADialog*>();
    return dialogs.isEmpty() ? nullptr : dialogs.back();
  }
  // Clicks `name`, then answers its confirmation; gives the confirmation's message.
  QString confirm(const QString& name, const char* answer) {
    QTest::mouseClick(button(name), Qt::LeftButton);
    ADialog* dialog = openDialog();
    if (!dialog) return QStringLiteral("<no dialog>");
    // The message is copied before the answer is clicked, because the dialog may be gone
    // afterwards.
    const QString message = dialog->findChild<QLabel*>("ChoiceMessage")->text();
    QTest::mouseClick(dialog->findChild<QPushButton*>(answer), Qt::LeftButton);
    drainEvents();
    return message;
  }

  QWidget window;
  UIMyBids* screen = nullptr;
  std::vector<QString> calls;
};

TEST_F(MyBidsScreenTest, NoBidOrdersShowsTheEmptyBoxAndCreateOpensTheForm) {
  open(Json::array());
  std::vector<QString> texts;
  for (const auto* label : screen->findChildren<QLabel*>())
    if (label->isVisible()) texts.push_back(label->text());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "No bids Available"), texts.end());
  QTest::mouseClick(button("CreateABid"), Qt::LeftButton);
  EXPECT_EQ(calls, std::vector<QString>{"/buy/mybids/create"});
}

TEST_F(MyBidsScreenTest, TheDateReadsMillisecondsAsANumberOrDigitsAndNothingElse) {
  const qint64 ms = 1735732800000;  // noon UTC on the 1st of January 2025: that day wherever the test runs
  const QString longDate = QStringLiteral("Wednesday, January 1, 2025");
  // The same moment is given as a number and as a string of digits, and both must show the date.
  // The ISO text in the third order is not read as a date and leaves the label empty.
  open(Json::array({bidOrder(1, ms, "ACTIVE", Json::array()), bidOrder(2, std::to_string(ms), "ACTIVE", Json::array()),
                    bidOrder(3, "2025-01-01T10:00:00Z", "ACTIVE", Json::array())}));
  EXPECT_EQ(text(1, "BidOrderDate"), longDate);
  EXPECT_EQ(text(2, "BidOrderDate"), longDate);
  EXPECT_EQ(text(3, "BidOrderDate"), "");
}

TEST_F(MyBidsScreenTest, AnItemShowsItsQuantityWhenKnownAndItsBidCount) {
  // The bids include a number and a string beside one proper bid. The count still covers all three
  // entries, while the distributor and amount shown come from the proper one. The second order has
  // a null quantity and so gets no quantity label at all.
  open(Json::array({bidOrder(1, nullptr, "ACTIVE", Json::array({bid(5, "Medisource", 25, nullptr), 7, "x"})),
                    bidOrder(2, nullptr, "ACTIVE", Json::array(), nullptr)}));
  EXPECT_EQ(text(1, "BidItemQuantity"), "Quantity: 50");
  EXPECT_EQ(text(1, "BidItemBids"), "Bids: 3");
  EXPECT_EQ(text(2, "BidItemQuantity"), "<none>");
  EXPECT_EQ(text(2, "BidItemBids"), "Bids: 0");
  EXPECT_EQ(text(1, "BidDistributor"), "Medisource");
  EXPECT_EQ(text(1, "BidAmount"), "Ksh 25.00");
}

TEST_F(MyBidsScreenTest, EachBidOffersAcceptUntilOneOfTheItemIsAccepted) {
  // Null and false both mean that a bid is not accepted yet, so bids 5 and 6 can be taken. Bid 7
  // is accepted, which also withdraws the offer for bid 8 on the same item. The closed order
  // offers neither accepting nor closing.
  open(Json::array({bidOrder(1, nullptr, "ACTIVE", Json::array({bid(5, "Medisource", 25, nullptr), bid(6, "Pwani", 24.5, false)})),
                    bidOrder(2, nullptr, "ACTIVE", Json::array({bid(7, "Medisource", 25, true), bid(8, "Pwani", 24.5, false)})),
                    bidOrder(3, nullptr, "CLOSED", Json::array({bid(9, "Pwani", 24.5, false)}))}));
  for (const auto& [name, shown] : std::vector<std::pair<QString, bool>>{
           {"AcceptBid_5", true}, {"AcceptBid_6", true}, {"AcceptBid_7", false}, {"AcceptBid_8", false}, {"AcceptBid_9", false},
           {"CloseBidOrder_1", true}, {"CloseBidOrder_3", false}}) {
    SCOPED_TRACE(name.toStdString());
    // A button that is not offered is not created, so looking it up by name gives null.
    EXPECT_EQ(button(name) != nullptr, shown);
  }
  EXPECT_EQ(text(2, "BidAccepted"), "✓ Accepted");
}

TEST_F(MyBidsScreenTest, AcceptAndCloseAskFirst) {
  open(Json::array({bidOrder(1, nullptr, "ACTIVE", Json::array({bid(6, "Pwani Distributors", 24.5, false)}), 40)}));
  // The total is the ordered quantity times the price of one: 40 at 24.50 makes 980.00.
  EXPECT_EQ(confirm("AcceptBid_6", "ChoiceNo"),
            "Accept the bid of Pwani Distributors? An order is placed with Pwani Distributors for Ksh 980.00 (40 at Ksh "
            "24.50 each).");
  // Answering no must leave nothing behind, and the same bid can be accepted afterwards.
  EXPECT_TRUE(calls.empty());
  confirm("AcceptBid_6", "ChoiceYes");
  confirm("CloseBidOrder_1", "ChoiceYes");
  EXPECT_EQ(calls, (std::vector<QString>{"accept 6", "close 1"}));
}

TEST_F(MyBidsScreenTest, CardsAreMadeAsTheListIsScrolledAndTheSameListIsNotRedrawn) {
  Json orders = Json::array();
  for (int id = 1; id <= 60; ++id) orders.push_back(bidOrder(id, nullptr, "ACTIVE", Json::array()));
  open(orders);
  const int first = screen->madeCards();
  EXPECT_LT(first, 60);
  QScrollBar* bar = screen->scrollArea()->verticalScrollBar();
  // Each jump to the bottom lets more cards be made, which in turn can move the bottom further
  // down. The limit of 40 rounds ends the loop even if the cards stop coming, and the check after
  // it then fails.
  for (int round = 0; round < 40 && screen->madeCards() < 60; ++round) {
    bar->setValue(bar->maximum());
    drainEvents();
  }
  EXPECT_EQ(screen->madeCards(), 60);
  // This pointer turns null when the card is deleted, so it shows whether the screen kept the card
  // or made a new one.
  QPointer<BidOrderCard> card = screen->card(1);
  // Parsed again from the same JSON, so the content is equal but the list is a different one.
  const UIMyBidsInputs refetched{.bidOrders = BidOrderDetailsData::fromSidApi(orders)};
  screen->setInputs(refetched);
  drainEvents();
  EXPECT_TRUE(card.isNull());  // another list: new cards
  // The old card is gone by now, so the pointer has to take up the new one before the second half
  // of the test.
  card = screen->card(1);
  screen->setInputs(refetched);  // the same list again, as after an unrelated change of the service
  drainEvents();
  EXPECT_FALSE(card.isNull());
}

}  // namespace

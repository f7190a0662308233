/*
 * Runs the bidding widgets in a shown window on orders and bids parsed from JSON, and checks what
 * they display and which callbacks they fire. The first fixture records visited paths and sent
 * bids and keeps the completion callback, so the test itself decides when a bid counts as taken.
 * Feeding orders again updates the same screen, which lets a test see what survives a refresh. The
 * second fixture does the same for the list of bids already placed.
 */
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/sreens/bidding_ui/active_bid_item_line.h"
#include "app_ui/src/sreens/bidding_ui/active_bid_orders_model.h"
#include "app_ui/src/sreens/bidding_ui/place_bid_dialog.h"
#include "app_ui/src/sreens/bidding_ui/placed_bid_list_model.h"
#include "app_ui/src/sreens/bidding_ui/placed_bid_row.h"
#include "app_ui/src/sreens/bidding_ui/ui_bidding.h"
#include "app_ui/src/sreens/bidding_ui/ui_my_placed_bids.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kMedisource = 21;  // the distributor looking at the screens
// Noon UTC on 1 May 2024: the same day in every time zone the tests run in.
constexpr qint64 kMayFirstMs = 1714564800000;
const QString kMayFirst = QStringLiteral("Wednesday, May 1, 2024");

// An exact match against the labels at any depth below the box. Hidden labels count too, so
// visibility has to be checked separately. The box must not be null.
bool showsText(const QWidget* box, const QString& text) {
  for (const QLabel* label : box->findChildren<QLabel*>())
    if (label->text() == text) return true;
  return false;
}

BidOrderDetailsData bidOrder(const char* json) { return BidOrderDetailsData::fromJson(Json::parse(json)); }

// An order of Uzima with two items: Amoxil (40 asked for, three bids, one of them Medisource's at
// 250.0) and Panadol (no quantity, no bids).
BidOrderDetailsData uzimaOrder() {
  // The last bid of item 40 is a bare string and not an object, yet it counts towards the three
  // bids. Only the bid placed by 21 may appear as the viewer's own. The creation date is
  // kMayFirstMs written out.
  return bidOrder(R"({"id": 5, "status": "ACTIVE", "createdDate": 1714564800000,
    "business": {"id": 3, "name": "Uzima Pharmacy", "address": "Moi Avenue"},
    "bid_items": [
      {"id": 40, "quantity": 40, "product": {"id": 1, "name": " Amoxil 500 ", "brand": "GSK"},
       "bids": [{"id": 7, "amount": 250.0, "accepted": false, "placed_by": {"id": 21, "name": "Medisource"}},
                {"id": 8, "amount": 240.0, "placed_by": {"id": 22, "name": "Pwani"}},
                "sealed"]},
      {"id": 41, "product": {"id": 2, "name": "Panadol", "brand": "GSK"}}]})");
}

class BiddingScreenTest : public ::testing::Test {
 protected:
  // The window is shown first because a child of a hidden window never reports itself visible, and
  // the tests ask isVisible().
  BiddingScreenTest() {
    window.resize(700, 800);
    window.show();
  }

  // Builds the screen on the first call and only replaces its inputs on later ones, so which
  // orders are open is kept between calls. The window owns the screen.
  UIBidding* showOrders(QList<BidOrderDetailsData> orders) {
    UIBiddingInputs inputs{
        .orders = std::move(orders),
        .business = kMedisource,
        .onNavigate = [this](const QString& path) { visited.push_back(path); },
        .onPlaceBid = [this](qint64 item, double amount, std::function<void()> placed) {
          // Records the bid and keeps the completion callback without running it, so the dialog
          // has to stay open until the test calls close().
          sent.push_back({item, amount});
          close = std::move(placed);
        },
    };
    if (!bidding) {
      bidding = new UIBidding(std::move(inputs), &window);
      bidding->resize(window.size());
      // A widget added to a window that is already visible stays hidden until it is shown itself.
      bidding->show();
    } else {
      bidding->setInputs(std::move(inputs));
    }
    QCoreApplication::processEvents();
    return bidding;
  }

  QString orderText(int row, int role) const { return bidding->model()->index(row, 0).data(role).toString(); }
  template <class T>
  T* find(const QString& name) const {
    // Null when there is no such widget, which the tests also use to prove that something is
    // absent.
    return window.findChild<T*>(name);
  }
  QWidget* dialog() const { return window.findChild<QWidget*>("PlaceBidDialog"); }
  void clickPlaceBid(qint64 item) {
    // The order must be open first: the item's button is part of a line that exists only then.
    QTest::mouseClick(find<QPushButton>(QStringLiteral("PlaceBid_%1").arg(item)), Qt::LeftButton);
    QCoreApplication::processEvents();
  }

  QWidget window;
  UIBidding* bidding = nullptr;
  std::vector<QString> visited;
  std::vector<std::pair<qint64, double>> sent;
  std::function<void()> close;
};

TEST_F(BiddingScreenTest, ACardShowsStatusPharmacyAddressAndTheDateOfItsCreation) {
  struct Case {
    const char* name;
    const char* createdDate;
    const char* business;
    QString subtitle;
  };
  // Address and date are left out independently. Without an address the subtitle is the date
  // alone, ISO text yields no date and leaves "Moi Avenue\n" with its line break, and with neither
  // the subtitle is empty.
  const QString address = QStringLiteral("Moi Avenue\n");
  for (const Case& c : {
           Case{"number", "1714564800000", R"({"id": 3, "name": "Uzima", "address": "Moi Avenue"})", address + kMayFirst},
           Case{"digits", R"("1714564800000")", R"({"id": 3, "name": "Uzima"})", kMayFirst},
           Case{"iso", R"("2024-05-01T12:00:00Z")", R"({"id": 3, "name": "Uzima", "address": "Moi Avenue"})", address},
           Case{"noBusiness", "null", "null", QString()},
       }) {
    SCOPED_TRACE(c.name);
    // The values are pasted in as raw JSON, so each case picks its own type: 1714564800000 is a
    // number, the same digits in quotes are a string. From the second case on the existing screen
    // gets new inputs.
    showOrders({bidOrder(QStringLiteral(R"({"id": 1, "status": "ACTIVE", "createdDate": %1, "business": %2})")
                             .arg(QLatin1String(c.createdDate), QLatin1String(c.business))
                             .toUtf8()
                             .constData())});
    EXPECT_EQ(orderText(0, ActiveBidOrdersModel::SubtitleRole), c.subtitle);
    EXPECT_EQ(orderText(0, ActiveBidOrdersModel::StatusRole), "ACTIVE");
    // Comparing with a std::string compares the characters; two char pointers would compare
    // addresses.
    EXPECT_EQ(orderText(0, ActiveBidOrdersModel::BusinessRole), c.business == std::string("null") ? "" : "Uzima");
  }
}

TEST_F(BiddingScreenTest, AnExpandedOrderListsItsItemsWithTheirBidCounts) {
  showOrders({uzimaOrder()});
  EXPECT_EQ(find<QWidget>("BidItemLine_40"), nullptr);  // lines exist only once the order is open

  QTreeView* list = bidding->list();
  // The click goes to the viewport, where an item view takes its mouse input and whose coordinates
  // visualRect() uses.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(bidding->model()->index(0, 0)).center());
  QCoreApplication::processEvents();
  ASSERT_TRUE(list->isExpanded(bidding->model()->index(0, 0)));

  struct Case {
    qint64 item;
    QString quantity;  // empty: none shown
    QString bids;
  };
  for (const Case& c : {Case{40, "Quantity: 40", "Bids: 3"}, Case{41, "", "Bids: 0"}}) {
    SCOPED_TRACE(c.item);
    auto* line = find<ActiveBidItemLine>(QStringLiteral("BidItemLine_%1").arg(c.item));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->bidCountLabel()->text(), c.bids);
    // A hidden label reads as empty here, so item 41, which has no quantity, must hide its label.
    EXPECT_EQ(line->quantityLabel()->isVisible() ? line->quantityLabel()->text() : QString(), c.quantity);
    EXPECT_TRUE(line->placeBidButton()->isEnabled());
  }
  // 250.0 is shown with two decimals; the 240.0 bid next to it belongs to another distributor.
  EXPECT_EQ(find<QLabel>("MyBid_40")->text(), "Your bid: Ksh 250.00");
  EXPECT_EQ(find<QLabel>("MyBid_41"), nullptr);

  // A fresh list after a bid (the same order) keeps the order open.
  showOrders({uzimaOrder()});
  EXPECT_TRUE(list->isExpanded(bidding->model()->index(0, 0)));
  // Being expanded is not enough, the item lines must be there again as well.
  EXPECT_NE(find<QWidget>("BidItemLine_41"), nullptr);
}

TEST_F(BiddingScreenTest, NoOrdersShowThePlaceholderAndMyBidsLeadsToThePlacedBids) {
  showOrders({});
  EXPECT_TRUE(find<QWidget>("ActiveBidsEmpty")->isVisible());
  EXPECT_FALSE(bidding->list()->isVisible());
  EXPECT_TRUE(showsText(find<QWidget>("ActiveBidsEmpty"), "No bids available"));

  QTest::mouseClick(bidding->myBidsButton(), Qt::LeftButton);
  EXPECT_EQ(visited, std::vector<QString>{"/bidding/placed"});
}

TEST_F(BiddingScreenTest, PlaceBidStartsFromTheCurrentBidAndSendsTheTypedAmount) {
  showOrders({uzimaOrder()});
  bidding->setOrderExpanded(0, true);
  clickPlaceBid(40);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(find<QLabel>("PlaceBidCurrent")->text(), "Your current bid: Ksh 250.00");
  auto* amount = find<UITextFormField>("PlaceBidAmount");
  // The field starts with the plain number, 250, while the label above it keeps the money format,
  // 250.00.
  EXPECT_EQ(amount->text(), "250");

  // Shillings and cents: a third decimal or a letter is not taken; nothing above 0, nothing to send.
  amount->lineEdit()->clear();
  // Keys are sent one at a time, so each is judged against what is already in the field: the x is
  // dropped, 245.50 uses up both decimals and the last 5 is refused.
  QTest::keyClicks(amount->lineEdit(), "2x45.505");
  EXPECT_EQ(amount->text(), "245.50");
  QPushButton* confirm = find<QPushButton>("PlaceBidConfirm");
  amount->setText("0");
  EXPECT_FALSE(confirm->isEnabled());
  amount->setText("245.5");
  QTest::mouseClick(confirm, Qt::LeftButton);
  // Exact comparison of doubles works because 245.5 has an exact binary form. It also proves that
  // the bid was sent once.
  EXPECT_EQ(sent, (std::vector<std::pair<qint64, double>>{{40, 245.5}}));
  EXPECT_NE(dialog(), nullptr) << "open until the bid is taken";

  close();
  // A widget released with deleteLater() goes only when its DeferredDelete event is delivered, and
  // no event loop is running here to do that. Without this line the search below could still find
  // the dialog.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(dialog(), nullptr);

  // No bid of its own yet: an empty field and no current bid.
  clickPlaceBid(41);
  EXPECT_EQ(find<QLabel>("PlaceBidCurrent"), nullptr);
  EXPECT_EQ(find<UITextFormField>("PlaceBidAmount")->text(), "");
  EXPECT_FALSE(find<QPushButton>("PlaceBidConfirm")->isEnabled());
}

TEST_F(BiddingScreenTest, AnItemWithAnAcceptedBidTakesNoMoreBids) {
  // The accepted bid has no placed_by, so it is the flag that turns the button off, whoever made
  // the bid.
  showOrders({bidOrder(R"({"id": 6, "bid_items": [{"id": 50, "bids": [{"id": 9, "amount": 90.0, "accepted": true}]}]})")});
  bidding->setOrderExpanded(0, true);
  EXPECT_FALSE(find<QPushButton>("PlaceBid_50")->isEnabled());
}

class PlacedBidsScreenTest : public ::testing::Test {
 protected:
  PlacedBidsScreenTest() {
    window.resize(420, 700);
    window.show();
    screen = new UIMyPlacedBids({.onBack = [this] { ++backs; }}, &window);
    screen->resize(window.size());
    screen->show();
  }

  void showBids(const char* json) {
    // The back handler is passed again because each call hands the screen a full set of inputs.
    screen->setInputs({.onBack = [this] { ++backs; }, .bids = MyPlacedBidDetailsData::formSidApi(Json::parse(json))});
    QCoreApplication::processEvents();
  }
  QVariant cell(int row, int role) const { return screen->model()->index(row, 0).data(role); }

  QWidget window;
  UIMyPlacedBids* screen;
  int backs = 0;
};

TEST_F(PlacedBidsScreenTest, ATileShowsItsIdWhetherAcceptedAndItsAmount) {
  showBids(R"([{"id": 7, "amount": 250.0, "accepted": true}, {"id": 8, "amount": 1200.5, "accepted": false},
               {"id": 9}])");
  struct Case {
    QString title, accepted, amount;
    QColor box;
  };
  // This green comes from the function being tested, so the row checks alone would accept any
  // colour for it; the comparison with 0xFF4CAF50 after the loop pins it down.
  const QColor green = acceptedBoxColor(true);
  const QColor black(Qt::black);
  // A bid without the accepted field shows the text null but has the same black box as a refused
  // one, and without an amount it shows none. 1200.5 gains a thousands separator and a second
  // decimal.
  const Case cases[] = {{"# 7", "true", "Ksh 250.00", green}, {"# 8", "false", "Ksh 1,200.50", black}, {"# 9", "null", "", black}};
  // Stops on a wrong count, since the loop below reads three rows.
  ASSERT_EQ(screen->model()->rowCount(), 3);
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(cell(row, PlacedBidListModel::TitleRole).toString(), cases[row].title);
    EXPECT_EQ(cell(row, PlacedBidListModel::AcceptedTextRole).toString(), cases[row].accepted);
    EXPECT_EQ(cell(row, PlacedBidListModel::AmountRole).toString(), cases[row].amount);
    EXPECT_EQ(acceptedBoxColor(cell(row, PlacedBidListModel::AcceptedRole).toBool()), cases[row].box);
  }
  EXPECT_EQ(green, QColor::fromRgba(0xFF4CAF50));
  EXPECT_TRUE(screen->list()->isVisible());
}

TEST_F(PlacedBidsScreenTest, NoBidsShowThePlaceholderUnderTheCentredTitle) {
  showBids("[]");
  EXPECT_TRUE(window.findChild<QWidget*>("PlacedBidsEmpty")->isVisible());
  EXPECT_TRUE(showsText(window.findChild<QWidget*>("PlacedBidsEmpty"), "You've placed ho bids"));

  EXPECT_EQ(screen->title()->text(), "My placed bids");
  const QRect title = screen->title()->geometry();
  // On a screen 420 wide the title's centre must lie between 208 and 212. The slack covers
  // rounding to whole pixels.
  EXPECT_NEAR(title.center().x(), screen->width() / 2, 2);
  QTest::mouseClick(screen->backButton(), Qt::LeftButton);
  EXPECT_EQ(backs, 1);
}

}  // namespace

/*
 * Tests the orders list screen: which orders a status filter lets through, what the rows say to
 * each side, when the placeholder replaces chips and list, and what clicks and keys call back. The
 * fixture filters a list, hands it to a single screen that is created on first use and updated
 * afterwards, and processes events before a test looks at it. Callbacks only append to the
 * fixture's vectors or raise its counter, which the tests compare after sending input.
 */
#include "app_ui/src/sreens/orders_ui/orders_list_model.h"
#include "app_ui/src/sreens/orders_ui/status_chips.h"
#include "app_ui/src/sreens/orders_ui/ui_orders_root.h"

#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString kPharmacy = QStringLiteral("Uzima Pharmacy");
const QString kSupplier = QStringLiteral("Dawa Distributors");

// Id and status may be left empty to stand for an order that lacks them. Date and both party names
// are filled in, and a test that needs them missing resets them.
DataOrderItem order(std::optional<qint64> id, std::optional<QString> status) {
  DataOrderItem item;
  item.id = id;
  item.orderStatus = std::move(status);
  item.orderDate = QDateTime(QDate(2025, 5, 1), QTime(10, 0));
  item.orderedBy = OrderedByData{};
  item.orderedBy->name = kPharmacy;
  item.orderedTo = OrderedByData{};
  item.orderedTo->name = kSupplier;
  return item;
}

OrderList ordersOf(std::vector<DataOrderItem> items) { return OrderList(std::move(items)); }

class OrdersListTest : public ::testing::Test {
 protected:
  OrdersListTest() {
    window.resize(800, 700);
    window.show();
  }

  // Shows `list` under `filter`, recording what the screen calls back.
  UIOrdersRoot* show(const OrderList& list, OrderStatus filter = OrderStatus::all,
                     const QString& businessType = QStringLiteral("PHARMACY")) {
    UIOrdersRootInputs inputs{
        .statusFilter = filter,
        .onStatusChanged = [this](OrderStatus status) { chosen.push_back(status); },
        .orders = ShownOrders(list, filter),
        .onOpen = [this](qint64 id) { opened.push_back(id); },
        .businessType = businessType,
        .onRefresh = [this] { ++refreshes; },
    };
    // A second call in the same test goes through setInputs on the existing screen, so switching
    // lists, filters or sides covers the update path and not just construction.
    if (screen) {
      screen->setInputs(std::move(inputs));
    } else {
      screen = new UIOrdersRoot(std::move(inputs), &window);
      screen->resize(window.size());
      screen->show();
    }
    // Lets pending layout and show events run, so that visibility, geometry and row positions can
    // be read at once.
    QCoreApplication::processEvents();
    return screen;
  }

  QString text(int row, int role) const { return screen->model()->index(row).data(role).toString(); }

  QWidget window;
  UIOrdersRoot* screen = nullptr;
  std::vector<OrderStatus> chosen;
  std::vector<qint64> opened;
  int refreshes = 0;
};

TEST_F(OrdersListTest, NoOrdersAtAllShowOnlyThePlaceholder) {
  show(ordersOf({}));
  EXPECT_TRUE(screen->findChild<QWidget*>("OrdersEmpty")->isVisible());
  EXPECT_FALSE(screen->chips()->isVisible());
  EXPECT_FALSE(screen->chips()->refreshButton()->isVisible());
  EXPECT_FALSE(screen->list()->isVisible());
}

TEST_F(OrdersListTest, AFilterWithoutOrdersKeepsChipsAndRefresh) {
  const OrderList list = ordersOf({order(1, QStringLiteral("PENDING"))});
  // Both a list without a match and an entirely empty one are tried. Under a filter neither brings
  // up the placeholder, so the chips stay available for choosing another status.
  for (const OrderList& shown : {list, ordersOf({})}) {
    show(shown, OrderStatus::shipped);
    EXPECT_FALSE(screen->findChild<QWidget*>("OrdersEmpty")->isVisible());
    EXPECT_TRUE(screen->chips()->refreshButton()->isVisible());
    EXPECT_TRUE(screen->list()->isVisible());
    EXPECT_EQ(screen->model()->rowCount(), 0);
  }
  show(list, OrderStatus::all);
  EXPECT_EQ(screen->model()->rowCount(), 1);
}

TEST_F(OrdersListTest, RowTextsShowTheOtherParty) {
  // An order with almost everything missing. It has a receiving party without a name and no
  // ordering party at all, so the party text is empty whichever side is looking.
  DataOrderItem nameless = order(std::nullopt, std::nullopt);
  nameless.orderDate.reset();
  nameless.orderedTo->name.reset();
  nameless.orderedBy.reset();
  const OrderList list = ordersOf({order(12, QStringLiteral("PENDING")), nameless});
  struct Case {
    QString businessType;
    QString party;
  };
  // Only PHARMACY sees the supplier; an empty business type is treated like a distributor and sees
  // the pharmacy.
  for (const Case& c : {Case{"PHARMACY", kSupplier}, Case{"DISTRIBUTOR", kPharmacy}, Case{"", kPharmacy}}) {
    SCOPED_TRACE(c.businessType.toStdString());
    show(list, OrderStatus::all, c.businessType);
    EXPECT_EQ(text(0, OrdersListModel::TitleRole), "#12");
    EXPECT_EQ(text(0, OrdersListModel::PartyRole), c.party);
    EXPECT_TRUE(text(0, OrdersListModel::SubtitleRole).startsWith(QStringLiteral("PENDING  \u2022  ")));
    // Only the year is checked, which leaves the exact date format open.
    EXPECT_TRUE(text(0, OrdersListModel::SubtitleRole).contains(QStringLiteral("2025")));
    EXPECT_EQ(text(1, OrdersListModel::PartyRole), "");
    // A missing status is written as null, and a missing date leaves nothing after the bullet.
    EXPECT_EQ(text(1, OrdersListModel::SubtitleRole), QStringLiteral("null  \u2022  "));
  }
}

TEST_F(OrdersListTest, AnUnknownStatusIsListedOnlyUnderAll) {
  const OrderList list = ordersOf({order(1, QStringLiteral("PENDING")), order(2, QStringLiteral("pending")),
                                   order(3, QStringLiteral("BACKORDER")), order(4, std::nullopt),
                                   order(5, QStringLiteral("PENDING"))});
  for (const OrderStatus status : kOrderStatuses) {
    const ShownOrders shown(list, status);
    // All five orders pass under "all". Orders 1 and 5 match pending exactly; the lower-case
    // status, BACKORDER and the missing status match no filter, so the remaining ones find
    // nothing.
    const std::size_t expected = status == OrderStatus::all ? 5 : status == OrderStatus::pending ? 2 : 0;
    EXPECT_EQ(shown.size(), expected) << orderStatusText(status).toStdString();
  }
  // Filtering keeps the orders in their original sequence.
  const ShownOrders pending(list, OrderStatus::pending);
  EXPECT_EQ(pending[0].id, 1);
  EXPECT_EQ(pending[1].id, 5);
}

TEST_F(OrdersListTest, ClickAndEnterOpenTheRowsOrder) {
  // The pending filter drops order 9, which leaves order 7 in row 0 and the order without an id in
  // row 1.
  show(ordersOf({order(7, QStringLiteral("PENDING")), order(std::nullopt, QStringLiteral("PENDING")),
                 order(9, QStringLiteral("SHIPPED"))}),
       OrderStatus::pending);
  QListView* list = screen->list();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
  // The row is made current in code, not by a click, so the second entry in the result can only
  // come from the Return key.
  list->setFocus();
  list->setCurrentIndex(list->model()->index(0, 0));
  QTest::keyClick(list, Qt::Key_Return);
  // The clicked row has no id and reports 0; Return on the first row then reports 7.
  EXPECT_EQ(opened, (std::vector<qint64>{0, 7}));
}

TEST_F(OrdersListTest, ChipsChooseAndRefreshFetches) {
  show(ordersOf({order(1, QStringLiteral("PENDING"))}), OrderStatus::accepted);
  // The highlight is recognised by this colour in the chip's style sheet, which the chosen chip
  // has and the others must not.
  const QString cyan = QStringLiteral("#1ec0d9");
  EXPECT_TRUE(screen->chips()->chip(OrderStatus::accepted)->styleSheet().contains(cyan));
  EXPECT_FALSE(screen->chips()->chip(OrderStatus::all)->styleSheet().contains(cyan));
  for (const OrderStatus status : kOrderStatuses)
    EXPECT_EQ(screen->chips()->chip(status)->text(), orderStatusText(status));

  QTest::mouseClick(screen->chips()->chip(OrderStatus::declined), Qt::LeftButton);
  QTest::mouseClick(screen->chips()->chip(OrderStatus::all), Qt::LeftButton);
  EXPECT_EQ(chosen, (std::vector<OrderStatus>{OrderStatus::declined, OrderStatus::all}));

  QTest::mouseClick(screen->chips()->refreshButton(), Qt::LeftButton);
  window.activateWindow();
  // Qt triggers window shortcuts only in an active window, so F5 is sent after activation.
  // Together with the click on the button it makes two refreshes.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(screen->list(), Qt::Key_F5);
  EXPECT_EQ(refreshes, 2);
}

TEST_F(OrdersListTest, ChipsWrapWithTheLineGapOfTheLayout) {
  show(ordersOf({order(1, QStringLiteral("PENDING"))}));
  struct Case {
    int width;
    int gap;
  };
  // The gap between lines depends on the available width: 1 pixel at 400 and 16 at 700.
  for (const Case c : {Case{400, 1}, Case{700, 16}}) {
    SCOPED_TRACE(c.width);
    window.resize(c.width, 700);
    screen->resize(window.size());
    QCoreApplication::processEvents();
    const QRect first = screen->chips()->chip(OrderStatus::all)->geometry();
    const QRect last = screen->chips()->refreshButton()->geometry();
    ASSERT_GT(last.top(), first.top()) << "the chips should wrap";
    // The refresh button may sit on the third line or lower, so its top is just a starting value.
    // The loop lowers it to the smallest top below the first line, which is where the second line
    // begins.
    int nextLine = last.top();
    for (const OrderStatus status : kOrderStatuses) {
      const int top = screen->chips()->chip(status)->geometry().top();
      if (top > first.top()) nextLine = std::min(nextLine, top);
    }
    // QRect::bottom() is top + height - 1, hence the extra 1. With a first chip from 0 to 29 and
    // the next line at 46, the gap is 46 - 29 - 1 = 16.
    EXPECT_EQ(nextLine - first.bottom() - 1, c.gap);
  }
}

}  // namespace

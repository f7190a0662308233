/*
 * Checks the navigation shell around a screen: which destinations appear, which one is selected
 * and how the layout changes with the window width. The shell tests share a fixture that puts a
 * UIRootApp in a bare window, feeds it roles, a location and business names through setInputs and
 * sets the width with showAt. Clicks then go to cards, bar items or the business box, and the
 * callbacks record visited pages and switcher openings in the fixture. The page frame and the
 * branch switcher are built on their own, without the shell.
 */
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/root_ui/bottom_navigation_bar.h"
#include "app_ui/src/sreens/root_ui/business_box.h"
#include "app_ui/src/sreens/root_ui/destination_panel.h"
#include "app_ui/src/sreens/root_ui/page_frame.h"
#include "app_ui/src/sreens/root_ui/root_destinations.h"
#include "app_ui/src/sreens/root_ui/ui_root_app.h"
#include "app_ui/src/sreens/root_ui/ui_switch_branch.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QStringList kOwner{"ALL"};
const RootBusinessNames kUzima{"Westlands", "Uzima Pharmacy", "PHARMACY"};

// Keeps the order of the cards, so comparing the result checks the order of the destinations as
// well as their presence.
QStringList names(const std::vector<DestinationCard*>& cards) {
  QStringList out;
  for (const auto* card : cards) out << card->destination().name;
  return out;
}

QStringList selected(const std::vector<DestinationCard*>& cards) {
  QStringList out;
  for (const auto* card : cards)
    if (card->isSelected()) out << card->destination().name;
  return out;
}

class RootAppTest : public ::testing::Test {
 protected:
  RootAppTest() {
    // Adding the shell to the window's layout makes it a child of the window, which deletes it;
    // `root` is only a pointer for the tests.
    root = new UIRootApp(
        new QLabel("screen"), [this](const QString& page) { visited << page; },
        [this] {
          ++switcherOpened;
          return new QLabel("switcher");
        });
    window.setLayout(new QVBoxLayout);
    // Without margins the shell is exactly as wide as the window, so a test at 599 really measures
    // the shell at 599.
    window.layout()->setContentsMargins(0, 0, 0, 0);
    window.layout()->addWidget(root);
    root->setInputs(kOwner, "/", kUzima);
  }

  void showAt(int width) {
    window.resize(width, 700);
    window.show();
    // Delivers the resize and layout events now; geometry and visibility read before that could
    // still belong to the previous width.
    QCoreApplication::processEvents();
  }

  QWidget window;
  UIRootApp* root;
  QStringList visited;
  int switcherOpened = 0;
};

TEST(RootDestinations, ALocationSelectsByItsFirstSegment) {
  struct Case {
    const char* page;
    const char* location;
    bool selects;
  };
  // "/" must not select for "/orders" although it is a prefix of it, and "/stocks" must not match
  // "/staff", which only starts alike. "/stocks/12" still selects "/stocks", because its first
  // segment is the same.
  const Case cases[] = {
      {"/", "/", true},           {"/", "/orders", false},          {"/orders", "/", false},
      {"/stocks", "/stocks/12", true}, {"/buy", "/buy/mybids", true}, {"/settings", "/settings/edit_profile", true},
      {"/stocks", "/staff", false}, {"/pos", "/pos", true},            {"/bidding", "/bidding/placed", true},
  };
  for (const Case& c : cases) EXPECT_EQ(selectsDestination(c.page, c.location), c.selects) << c.page << " " << c.location;
}

TEST(RootDestinations, NamedEntriesKeepTheOrderOfTheNamesAndSkipUnknownOnes) {
  const auto entries = destinationsNamed({"Account", "Nowhere", "Bulk Upload", "Dashboard"});
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].page, "/settings");
  EXPECT_EQ(entries[1].page, "/bulkupload");
  EXPECT_EQ(entries[1].icon.kind, DestinationIcon::Kind::uploadOutlined);
  EXPECT_EQ(entries[1].activeIcon.kind, DestinationIcon::Kind::uploadRounded);
  EXPECT_EQ(entries[2].page, "/");
  // Eight is one more than a user sees in the role test below: Buy and Bidding take turns at the
  // sixth place.
  EXPECT_EQ(allDestinations().size(), 8u);
}

TEST_F(RootAppTest, LayoutPanelWidthAndIconsFollowTheWindowWidth) {
  struct Case {
    int width;
    bool wide;
    int panelWidth;
    bool icons;
  };
  // The panel takes 26% of the width, rounded and capped at 250: 599 gives 155.74, so 156, and 900
  // gives 234, while 1400 would give 364 and stays at 250. The pair 598 and 599 pins the switch
  // between the two layouts.
  const Case cases[] = {
      {598, false, 0, false}, {599, true, 156, false}, {700, true, 182, false},
      {900, true, 234, true}, {962, true, 250, true},   {1400, true, 250, true},
  };
  for (const Case& c : cases) {
    showAt(c.width);
    // Stops here if the window could not take the width, since the expectations below would then
    // be checked against another size.
    ASSERT_EQ(root->width(), c.width);
    EXPECT_EQ(root->isWide(), c.wide) << c.width;
    EXPECT_EQ(root->panel()->isVisible(), c.wide) << c.width;
    EXPECT_EQ(root->businessBox()->isVisible(), c.wide) << c.width;
    EXPECT_EQ(root->bottomBar()->isVisible(), !c.wide) << c.width;
    if (!c.wide) continue;
    EXPECT_EQ(root->panel()->width(), c.panelWidth) << c.width;
    for (const DestinationCard* card : root->panel()->cards()) EXPECT_EQ(card->showsIcon(), c.icons) << c.width;
  }
}

TEST_F(RootAppTest, DestinationsFollowRolesAndTheBusinessType) {
  showAt(1000);
  EXPECT_EQ(names(root->panel()->cards()),
            (QStringList{"Dashboard", "Pos", "Stock", "Bulk Upload", "Orders", "Buy", "Account"}));
  root->setInputs({"STOCK"}, "/", kUzima);
  EXPECT_EQ(names(root->panel()->cards()), (QStringList{"Dashboard", "Account"}));
  // Empty business names stand for no known type. mid(5) drops the first five names and leaves the
  // place where Bidding replaces Buy.
  root->setInputs({"ADMIN"}, "/", RootBusinessNames{});
  EXPECT_EQ(names(root->panel()->cards()).mid(5), (QStringList{"Bidding", "Account"}));
  ASSERT_EQ(root->bottomBar()->items().size(), 7u);
  EXPECT_EQ(root->bottomBar()->items()[5]->destination().name, "Bidding");
}

TEST_F(RootAppTest, TheLocationSelectsOneDestinationInPanelAndBar) {
  showAt(1000);
  const std::pair<const char*, const char*> cases[] = {
      {"/settings/edit_profile", "Account"}, {"/stocks/5", "Stock"}, {"/", "Dashboard"}, {"/buy/mybids", "Buy"}};
  for (const auto& [location, name] : cases) {
    // At this width the bar is hidden, but setInputs must keep its selection current too, as both
    // are checked after each location.
    root->setInputs(kOwner, location, kUzima);
    EXPECT_EQ(selected(root->panel()->cards()), QStringList{name}) << location;
    int selectedItems = 0;
    for (const auto* item : root->bottomBar()->items()) {
      if (!item->isSelected()) continue;
      ++selectedItems;
      EXPECT_EQ(item->destination().name, name);
    }
    EXPECT_EQ(selectedItems, 1) << location;
  }
  // No destination has this page, so the selection left by "/buy/mybids" has to be cleared rather
  // than kept.
  root->setInputs(kOwner, "/notifications", kUzima);
  EXPECT_TRUE(selected(root->panel()->cards()).isEmpty());
}

TEST_F(RootAppTest, TappingADestinationReportsItsPageInBothLayouts) {
  showAt(1000);
  QTest::mouseClick(root->panel()->cards()[4], Qt::LeftButton);  // Orders
  // 400 is below the limit of 599, so the bar is now the visible way to navigate; it reports
  // through the same callback as the panel.
  showAt(400);
  QTest::mouseClick(root->bottomBar()->items()[2], Qt::LeftButton);  // Stock
  EXPECT_EQ(visited, (QStringList{"/orders", "/stocks"}));
}

TEST_F(RootAppTest, TheBusinessBoxShowsTheNamesAndOpensTheSwitcher) {
  showAt(1000);
  EXPECT_EQ(root->businessBox()->businessName(), "Uzima Pharmacy");
  EXPECT_EQ(root->businessBox()->branchName(), "Westlands");
  QTest::mouseClick(root->businessBox(), Qt::LeftButton);
  EXPECT_EQ(switcherOpened, 1);
  auto* dialog = window.findChild<ADialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  dismissAllDialogs(&window);
}

TEST(PageFrame, FramedOnlyInTheWideLayout) {
  // The frame goes by its own width and changes at the same 599 as the shell.
  for (const auto& [width, framed] : {std::pair{598, false}, std::pair{599, true}}) {
    PageFrame frame(new QLabel("screen"));
    frame.resize(width, 500);
    frame.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.isFramed(), framed) << width;
  }
}

class SwitchBranchTest : public ::testing::Test {
 protected:
  static Branch branch(qint64 id, std::optional<QString> name) {
    Branch b;
    b.id = id;
    b.name = std::move(name);
    return b;
  }

  // The callbacks write to members declared further down, so they may run only once the whole
  // fixture is built, as they do when a test clicks.
  UISwitchBranch screen{[this](const Branch& b) { chosen.push_back(b.id); }, [this] { ++retries; }};
  std::vector<qint64> chosen;
  int retries = 0;
};

TEST_F(SwitchBranchTest, ListsEveryBranchWithTheCurrentOneSelected) {
  const BranchList list{branch(1, "Main"), branch(2, "Westlands"), branch(3, std::nullopt)};
  // The second argument is the id of the current branch, not its index: 2 selects Westlands, the
  // entry at index 1.
  screen.setInputs(AsyncValue<BranchList>::data(list), 2);
  ASSERT_NE(screen.findChild<QLabel*>("AllBranchesHeading"), nullptr);
  EXPECT_EQ(screen.findChild<QLabel*>("AllBranchesHeading")->text(), "All branches");
  ASSERT_EQ(screen.tiles().size(), 3u);
  QStringList titles;
  // A star marks the selected tile, so one comparison covers text, order and selection. The branch
  // without a name shows as "NA".
  for (const auto* tile : screen.tiles()) titles << tile->text() + (tile->isSelected() ? "*" : "");
  EXPECT_EQ(titles, (QStringList{"Main", "Westlands*", "NA"}));

  screen.show();
  QTest::mouseClick(screen.tiles()[0], Qt::LeftButton);
  QTest::mouseClick(screen.tiles()[1], Qt::LeftButton);  // the current one works too
  EXPECT_EQ(chosen, (std::vector<qint64>{1, 2}));
}

TEST_F(SwitchBranchTest, LoadingShowsNoTilesAndAFailureOffersRetry) {
  screen.setInputs(AsyncValue<BranchList>::loading(), 1);
  EXPECT_TRUE(screen.tiles().empty());
  EXPECT_EQ(screen.findChild<QPushButton*>("BranchesRetry"), nullptr);

  screen.setInputs(AsyncValue<BranchList>::error(std::make_exception_ptr(std::runtime_error("offline"))), 1);
  // Carries out pending deleteLater calls, so the search below cannot find a widget that is
  // already on its way out.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  auto* retry = screen.findChild<QPushButton*>("BranchesRetry");
  ASSERT_NE(retry, nullptr);
  screen.show();
  QTest::mouseClick(retry, Qt::LeftButton);
  EXPECT_EQ(retries, 1);
}

}  // namespace

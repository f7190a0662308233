/*
 * Checks the screens that show staff: the list with its add and refresh actions, and the details
 * of one member. Each test builds the screen directly from an inputs struct, whose callbacks count
 * calls or collect ids, and then clicks real widgets. New inputs go in through setInputs on the
 * same screen, which shows whether it drops what it displayed before.
 */
#include "app_ui/src/sreens/staff_ui/staff_list_model.h"
#include "app_ui/src/sreens/staff_ui/ui_staff_details.h"
#include "app_ui/src/sreens/staff_ui/ui_staff_page.h"
#include "platform/testing/await_task.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using platform::testing::drainEvents;

// Goes through Staff::fromJson, so the tests also depend on its key names. `roles` must be valid
// JSON text, since Json::parse throws on anything else.
Staff member(qint64 id, const char* first, const char* type, const char* roles) {
  return Staff::fromJson(Json{{"id", id},
                              {"email", std::string(first) + "@uzima.example"},
                              {"firstName", first},
                              {"lastName", "Otieno"},
                              {"phone", "0712345678"},
                              {"staffType", type},
                              {"roles", Json::parse(roles)}});
}

// Cynthia has no staff type and two roles whose ids fall from 6 to 5, so sorting them by id would
// show up as a changed order.
const QList<Staff> kStaff{member(4, "Brian", "MANAGE", R"([{"id": 3, "name": "MANAGE"}])"),
                          member(9, "Cynthia", "", R"([{"id": 6, "name": "POS"}, {"id": 5, "name": "SALES"}])")};

TEST(StaffPageScreen, ListsEveryMemberAndOpensTheOneTapped) {
  std::vector<qint64> opened;
  int added = 0;
  UIStaffPage screen({.staff = kStaff, .onOpen = [&](qint64 id) { opened.push_back(id); }, .onAdd = [&] { ++added; }});
  screen.resize(800, 600);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));

  const StaffListModel* model = screen.model();
  ASSERT_EQ(model->rowCount(), 2);
  EXPECT_EQ(model->index(0).data(StaffListModel::NameRole).toString(), "Brian Otieno");
  EXPECT_EQ(model->index(0).data(StaffListModel::TypeRole).toString(), "MANAGE STAFF");
  EXPECT_EQ(model->index(1).data(StaffListModel::TypeRole).toString(), " STAFF");  // no type: the word alone
  // The window is 800 wide, so the list must limit its own width instead of filling the space.
  EXPECT_LE(screen.list()->width(), 500);

  QListView* list = screen.list();
  // Rows of a list view are not widgets; the click goes to the viewport, at the centre of the
  // rectangle the view gives for the second row.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(1)).center());
  EXPECT_EQ(opened, std::vector<qint64>{9});
  QTest::mouseClick(screen.addButton(), Qt::LeftButton);
  EXPECT_EQ(added, 1);
}

TEST(StaffPageScreen, AddIsAbsentWhileDisabledAndRefreshAsksAgain) {
  int refreshed = 0;
  // The callback is present and fails the test when called, so only the disabled flag keeps adding
  // away.
  UIStaffPage screen({.staff = kStaff, .onAdd = [] { FAIL() << "adding while disabled"; }, .addDisabled = true,
                      .onRefresh = [&] { ++refreshed; }});
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  EXPECT_FALSE(screen.addButton()->isVisible());
  QTest::mouseClick(screen.refreshButton(), Qt::LeftButton);
  QTest::keyClick(&screen, Qt::Key_F5);
  // One refresh from the button and one from F5.
  EXPECT_EQ(refreshed, 2);

  // The same screen must bring the button back when the flag changes.
  screen.setInputs({.staff = kStaff, .addDisabled = false});
  EXPECT_TRUE(screen.addButton()->isVisible());
}

TEST(StaffDetailsScreen, ShowsTheMemberWithTheRolesInOrder) {
  std::vector<qint64> edited, deleted;
  UIStaffDetails screen({.staff = kStaff[1],
                         .onEdit = [&](const Staff& s) { edited.push_back(s.id); },
                         .onDelete = [&](const Staff& s) { deleted.push_back(s.id); }});
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  EXPECT_EQ(screen.title()->text(), "Cynthia Otieno");
  EXPECT_EQ(screen.findChild<QLabel*>("StaffDetailsEmail")->text(), "Cynthia@uzima.example");
  QStringList chips;
  for (QPushButton* chip : screen.roleChips()) chips << chip->text();
  EXPECT_EQ(chips, (QStringList{"POS", "SALES"}));
  // The spaces around the words are part of the label, so the comparison has to include them.
  EXPECT_EQ(screen.editButton()->text(), "    Edit Staff      ");

  QTest::mouseClick(screen.editButton(), Qt::LeftButton);
  QTest::mouseClick(screen.deleteButton(), Qt::LeftButton);
  EXPECT_EQ(edited, std::vector<qint64>{9});
  EXPECT_EQ(deleted, std::vector<qint64>{9});
}

TEST(StaffDetailsScreen, WithoutAMemberTheTextsAreEmptyAndTheActionsDoNothing) {
  // Starts with a member on purpose: the later inputs have none, so title and chips must be
  // emptied and not just never filled.
  UIStaffDetails screen({.staff = kStaff[0],
                         .onEdit = [](const Staff&) { FAIL() << "edit without a member"; },
                         .onDelete = [](const Staff&) { FAIL() << "delete without a member"; }});
  // The callbacks stay set, so a click that does nothing is due to the missing member and not to a
  // missing handler.
  screen.setInputs({.staff = std::nullopt,
                    .onEdit = [](const Staff&) { FAIL() << "edit without a member"; },
                    .onDelete = [](const Staff&) { FAIL() << "delete without a member"; }});
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  EXPECT_TRUE(screen.title()->text().isEmpty());
  EXPECT_TRUE(screen.roleChips().isEmpty());
  EXPECT_FALSE(screen.deleteButton()->isEnabled());
  QTest::mouseClick(screen.deleteButton(), Qt::LeftButton);
  QTest::mouseClick(screen.editButton(), Qt::LeftButton);
  drainEvents();
}

}  // namespace

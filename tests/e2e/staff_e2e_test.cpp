// Staff against the real backend, in the window: Uzima's owner adds a cashier at Westlands with POS in
// the add screen; the cashier signs in with POS rights only; the owner replaces POS and the cashier's
// next stock request is refused; the owner deletes the cashier and the cashier's token is refused.

#include "app/modules/networking/apis/custom_exception.h"
#include "app/modules/networking/apis/http_transport_provider.h"
#include "app/modules/staff/view/staff_details.h"
#include "app/modules/staff/view/staff_page.h"
#include "app_ui/src/sreens/staff_ui/edit_staff_ui.h"
#include "app_ui/src/sreens/staff_ui/staff_list_model.h"
#include "app_ui/src/sreens/staff_ui/swipe_pages.h"
#include "app_ui/src/sreens/staff_ui/ui_add_staff.h"
#include "app_ui/src/sreens/staff_ui/ui_staff_details.h"
#include "app_ui/src/sreens/staff_ui/ui_staff_page.h"
#include "configuration/src/environment.h"
#include "configuration/src/roles_utils.h"
#include "platform/router/router.h"
#include "platform/testing/await_task.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QListView>
#include <QTest>
#include <QToolButton>

using platform::testing::awaitTask;

namespace {

const QString kOwner = QStringLiteral("owner@uzima.example");
const QString kNewCashier = QStringLiteral("wanjiku.counter@uzima.example");
const QString kCashierPassword = QStringLiteral("Kaunta#2026");

class StaffEndToEnd : public e2e::WindowEndToEndTest {
 protected:
  void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
  }
  using WindowEndToEndTest::click;

  // The role chip of the visible form labelled `name`.
  QAbstractButton* roleChip(const QString& name) {
    QAbstractButton* found = nullptr;
    e2e::waitUntil([&] {
      for (QAbstractButton* chip : window_.findChildren<QAbstractButton*>(QRegularExpression("^StaffRoleChip\\d+$")))
        if (chip->isVisible() && chip->text() == name) found = chip;
      return found != nullptr;
    });
    return found;
  }

  // The row of the staff list showing `name`, -1 when there is none.
  int rowOf(StaffPage* page, const QString& name) {
    const StaffListModel* model = page->screen()->model();
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->index(row).data(StaffListModel::NameRole).toString() == name) return row;
    return -1;
  }

  // GET /stock as the cashier, with the token of its own sign-in.
  Json cashierStock(const LoginResult& cashier) {
    const ApiProvider asCashier(AppConfig::instance().baseUrl, container().read(httpTransportProvider), cashier.branch.id);
    return awaitTask(asCashier.get(QStringLiteral("/stock"), cashier.tokenData.accessToken));
  }
};

TEST_F(StaffEndToEnd, TheOwnerAddsACashierChangesItsRolesAndDeletesIt) {
  signInAs(kOwner);
  router()->go(QStringLiteral("/staff"));
  auto* page = visible<StaffPage>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(e2e::waitUntil([&] { return page->screen() && page->screen()->addButton()->isVisible(); }));
  QStringList emails;  // the seeded manager and cashier are listed
  for (const Staff& member : page->screen()->model()->staff()) emails << member.email;
  EXPECT_TRUE(emails.contains("manager@uzima.example"));
  EXPECT_TRUE(emails.contains("cashier@uzima.example"));
  e2e::keepPictures(&window_, QStringLiteral("staff-list"));

  // Added in the three pages of the add screen.
  click(page->screen()->addButton());
  auto* add = visible<UIAddStaff>();
  ASSERT_NE(add, nullptr);
  type("StaffFirstName", "Wanjiku");
  type("StaffLastName", "Mutua");
  type("StaffPhone", "0798765432");
  type("StaffEmail", kNewCashier);
  e2e::keepPictures(&window_, QStringLiteral("add-staff-1"));
  click("AddStaffNext");
  ASSERT_TRUE(e2e::waitUntil([&] { return add->pageIndex() == 1 && !add->pages()->isAnimating(); }));
  click(visible<QWidget>("StaffBranchRow"));
  QAbstractButton* westlands = nullptr;
  ASSERT_TRUE(e2e::waitUntil([&] {
    for (QAbstractButton* entry : window_.findChildren<QAbstractButton*>(QRegularExpression("^BranchSwitchEntry\\d+$")))
      for (QLabel* line : entry->findChildren<QLabel*>())
        if (entry->isVisible() && line->text() == "Westlands") westlands = entry;
    return westlands != nullptr;
  }));
  QTest::qWait(300);  // the panel has risen
  e2e::keepPictures(&window_, QStringLiteral("add-staff-branches"));
  click(westlands);
  ASSERT_TRUE(e2e::waitUntil([&] { return add->selectedBranch() && add->selectedBranch()->name == "Westlands"; }));
  click(roleChip("POS"));
  e2e::keepPictures(&window_, QStringLiteral("add-staff-2"));
  click("AddStaffNext");
  ASSERT_TRUE(e2e::waitUntil([&] { return add->pageIndex() == 2 && !add->pages()->isAnimating(); }));
  type("StaffPassword", kCashierPassword);
  e2e::keepPictures(&window_, QStringLiteral("add-staff-3"));
  click("AddStaffNext");
  ASSERT_TRUE(toastSays(QStringLiteral("Staff added")));
  ASSERT_TRUE(e2e::waitUntil([&] { return rowOf(page, "Wanjiku Mutua") >= 0; }));

  // The cashier signs in: POS rights at Westlands, the counter's stock readable.
  const LoginResult cashier = awaitTask(auth()->login(kNewCashier, kCashierPassword));
  EXPECT_EQ(cashier.userSettings.roles, QStringList{"POS"});
  EXPECT_EQ(cashier.branch.name, "Westlands");
  EXPECT_EQ(getDesktopDestinations("PHARMACY", cashier.userSettings.roles), (QStringList{"Dashboard", "Account"}));
  EXPECT_TRUE(showPosAction(cashier.userSettings.roles));
  EXPECT_NO_THROW(cashierStock(cashier));

  // The owner opens the cashier and replaces POS by PROCUREMENT.
  QListView* list = page->screen()->list();
  const QModelIndex row = page->screen()->model()->index(rowOf(page, "Wanjiku Mutua"));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
  auto* details = visible<StaffDetails>();
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(e2e::waitUntil([&] { return details->screen() && details->screen()->title()->text() == "Wanjiku Mutua"; }));
  e2e::keepPictures(&window_, QStringLiteral("staff-details"));
  click(details->screen()->editButton());
  ASSERT_NE(visible<UIEditSaff>(), nullptr);
  click(roleChip("POS"));
  click(roleChip("PROCUREMENT"));
  e2e::keepPictures(&window_, QStringLiteral("edit-staff"));
  click("EditStaffUpdate");
  ASSERT_TRUE(toastSays(QStringLiteral("Staff updated")));
  EXPECT_THROW(cashierStock(cashier), UnauthorisedException);  // the same token, refused at once

  // Deleted: the detail closes, the list drops the cashier, its token is refused.
  ASSERT_TRUE(e2e::waitUntil([&] { return details->isVisible(); }));
  click(details->screen()->deleteButton());
  ASSERT_TRUE(toastSays(QStringLiteral("Staff deleted")));
  ASSERT_TRUE(e2e::waitUntil([&] { return router()->location() == "/staff"; }));
  ASSERT_TRUE(e2e::waitUntil([&] { return rowOf(page, "Wanjiku Mutua") < 0; }));
  EXPECT_THROW(cashierStock(cashier), UnauthorisedException);
}

}  // namespace

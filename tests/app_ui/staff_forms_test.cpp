/*
 * Drives the staff forms as a user would: clicks, key presses and drags go to widgets found by
 * object name, and the results come back through callbacks that the fixtures record. StaffFormTest
 * owns the window and the helpers, while AddStaffTest and EditStaffTest place their form in it
 * during SetUp. The adding form spreads details, choices and password over pages that slide, so
 * its tests wait for the animation before reading a position. The branch panel is tested directly
 * on the window, and a last test renders both forms in the light and dark themes.
 */
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/staff_ui/edit_staff_ui.h"
#include "app_ui/src/sreens/staff_ui/swipe_pages.h"
#include "app_ui/src/sreens/staff_ui/ui_add_staff.h"
#include "app_ui/theme/app_theme.h"
#include "app_ui/theme/theme_switcher.h"

#include <QCoroTask>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

Branch branch(qint64 id, const char* name, std::optional<QString> address) {
  Branch b;
  b.id = id;
  b.name = QString::fromLatin1(name);
  b.address = std::move(address);
  return b;
}

const Branch kWestlands = branch(1, "Westlands", QStringLiteral("Waiyaki Way"));
// Has no address, which the branch panel must show as an empty second line instead of dropping the
// label.
const Branch kTown = branch(2, "Town", std::nullopt);
const QList<Branch> kBranches{kWestlands, kTown};

const Json kPos = Json::parse(R"({"id": 1, "name": "POS"})");
const Json kStock = Json::parse(R"({"id": 2, "name": "STOCK"})");
const Json kManage = Json::parse(R"({"id": 3, "name": "MANAGE"})");
// The position here is the number in the chip's object name: StaffRoleChip0 is POS, 1 is STOCK and
// 2 is MANAGE.
const RoleList kCatalogue{kPos, kStock, kManage};

// Everything the staff forms show over: the window, finding by object name, typing and the branch panel.
class StaffFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(420, 760);
    window.show();
    // Clicks, drags and grabs depend on real geometry, so no test starts before the window is on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // The theme outlives a single test. Resetting it here, and not at the end of a test body, also
  // covers a test that stops early at a failed assertion.
  void TearDown() override { applyTheme(AppTheme::lightTheme(), false); }

  template <class T = QWidget>
  T* find(const QString& name) const {
    // Searches the window's descendants only and gives null when nothing matches, so a form or
    // panel has to be parented to the window to be found.
    return window.findChild<T*>(name);
  }
  UITextFormField* field(const char* name) const { return find<UITextFormField>(QString::fromLatin1(name)); }
  // Sends real key presses instead of setting the text, so input filters take part: a letter typed
  // into the phone field is dropped. The field must exist.
  void type(const char* name, const QString& text) const {
    field(name)->lineEdit()->clear();
    QTest::keyClicks(field(name)->lineEdit(), text);
  }
  void click(const QString& name) const {
    QWidget* widget = find(name);
    // A failed assertion leaves this helper only; the calling test runs on.
    ASSERT_NE(widget, nullptr) << name.toStdString();
    QTest::mouseClick(widget, Qt::LeftButton);
  }
  bool visible(const QString& name) const { return find(name) && find(name)->isVisible(); }
  // Null means that no panel is open, which the tests also use to wait for a panel to be gone.
  ADialog* panel() const { return window.findChild<ADialog*>(); }

  // Taps the branch row and picks the entry at `index` in the panel that rises.
  void pickBranch(int index) {
    click("StaffBranchRow");
    ASSERT_NE(panel(), nullptr);
    QTest::mouseClick(panel()->findChild<QPushButton*>(QStringLiteral("BranchSwitchEntry%1").arg(index)), Qt::LeftButton);
    // Waits until the panel object itself is gone, so that the next click reaches the form and
    // panel() cannot return the old one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel() == nullptr; }));
  }

  QWidget window;
};

class AddStaffTest : public StaffFormTest {
 protected:
  void SetUp() override {
    StaffFormTest::SetUp();
    // The window is the parent and deletes the form, so `add` is never deleted by hand.
    add = new UIAddStaff({.onSave = [this](const Staff& staff) { saved.push_back(staff); },
                          .onClose = [this] { ++closed; },
                          .branches = kBranches,
                          .roles = kCatalogue},
                         &window);
    add->resize(window.size());
    add->show();
  }

  void next() {
    click("AddStaffNext");
    // When the form refuses to move, there is no animation and this returns at once, so next()
    // suits both outcomes.
    settle();
  }
  void settle() const { ASSERT_TRUE(QTest::qWaitFor([&] { return !add->pages()->isAnimating(); })); }
  // Values that pass the checks of the first page. Each type() call clears its field first, so
  // this also repairs wrong input.
  void fillDetails() {
    type("StaffFirstName", "Amina");
    type("StaffLastName", "Otieno");
    type("StaffPhone", "0712345678");
    type("StaffEmail", "amina@uzima.co.ke");
  }
  // Drags sideways from the middle of `from` by `dx`; `midway` sees the pages before the release.
  void drag(QWidget* from, int dx, const std::function<void()>& midway = {}) {
    // The widget travels with its page while the mouse stays put: aim in window coordinates.
    const QPoint start = from->mapTo(&window, from->rect().center());
    // Recomputed for every event, because the widget's own coordinates shift under the mouse. Once
    // the page has slid 75 pixels to the left, the same window point lies 75 pixels further right
    // inside `from`.
    const auto at = [&](int moved) { return from->mapFrom(&window, start + QPoint(moved, 0)); };
    QTest::mousePress(from, Qt::LeftButton, {}, at(0));
    // Splits the way into four moves; a drag of -300 passes -75, -150 and -225 before it ends at
    // -300.
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(from, at(dx * step / 4));
    // Runs with the button still down, the only moment when the page stands between two positions.
    if (midway) midway();
    // Resting before the release makes it no fling, whatever the speed of the moves: only the
    // distance decides, so the outcome does not depend on how busy the machine is.
    QTest::qWait(150);
    QTest::mouseRelease(from, Qt::LeftButton, {}, at(dx));
    settle();
  }
  QPushButton* chip(int index) const { return find<QPushButton>(QStringLiteral("StaffRoleChip%1").arg(index)); }

  UIAddStaff* add = nullptr;
  std::vector<Staff> saved;
  int closed = 0;
};

}  // namespace

TEST_F(AddStaffTest, DetailsPageHoldsUntilEveryFieldPasses) {
  // One digit short of the ten in the valid number, and the address below lacks a dot after the @.
  // The names stay blank, so one press has to report empty, malformed phone and malformed email
  // together.
  type("StaffPhone", "071234567");
  type("StaffEmail", "amina@uzima");
  next();
  EXPECT_EQ(add->pageIndex(), 0);
  // The index alone could stay 0 while the page had slid away; the position shows that it did not
  // move.
  EXPECT_EQ(add->pages()->position(), 0.0);
  EXPECT_EQ(field("StaffFirstName")->errorText(), "Field cannot be empty");
  EXPECT_EQ(field("StaffPhone")->errorText(), "Invalid phone number");
  EXPECT_EQ(field("StaffEmail")->errorText(), "Please enter a valid email address.");

  fillDetails();
  next();
  EXPECT_EQ(add->pageIndex(), 1);
  EXPECT_EQ(add->pages()->position(), 1.0);
  EXPECT_EQ(find<QPushButton>("AddStaffNext")->text(), "Next");
  click("AddStaffClose");
  EXPECT_EQ(closed, 1);
}

TEST_F(AddStaffTest, ChoicesPageNamesWhatIsMissingAndMovesOnOnceBothAreChosen) {
  fillDetails();
  next();
  // Only the branch is chosen, so the next press may complain about the roles alone.
  pickBranch(0);
  EXPECT_EQ(find<QLabel>("StaffBranchName")->text(), "Westlands");
  next();
  EXPECT_TRUE(add->rolesError());
  EXPECT_FALSE(add->branchError());
  EXPECT_TRUE(visible("AddStaffRolesError"));
  EXPECT_FALSE(visible("AddStaffBranchError"));
  EXPECT_EQ(find<QLabel>("AddStaffRolesError")->text(), "Select atleast one");
  EXPECT_EQ(add->pageIndex(), 1);

  QTest::mouseClick(chip(1), Qt::LeftButton);
  next();
  // The flags must clear once the choice is made, otherwise the old message would still be there
  // on going back.
  EXPECT_FALSE(add->rolesError());
  EXPECT_FALSE(add->branchError());
  EXPECT_FALSE(visible("AddStaffRolesError"));
  EXPECT_EQ(add->pageIndex(), 2);
  EXPECT_EQ(find<QPushButton>("AddStaffNext")->text(), "Complete");
}

TEST_F(AddStaffTest, DraggedToThePasswordCompleteSendsNothingWithoutBranchAndRole) {
  double midway = -1;
  // 300 of the window's 420 pixels is about 0.71 of a page, hence the bounds of 0.5 and 1.0 below.
  // The details are still blank: a drag moves on without the checks that hold back the Next
  // button.
  drag(field("StaffFirstName")->lineEdit(), -300, [&] { midway = add->pages()->position(); });
  EXPECT_GT(midway, 0.5);  // the page followed the mouse
  EXPECT_LT(midway, 1.0);
  EXPECT_EQ(add->pageIndex(), 1);
  // A drag that starts on a chip moves the page without choosing the role.
  drag(chip(0), -300);
  // The press and release both land on the chip, yet the movement in between must keep them from
  // counting as a click.
  EXPECT_FALSE(chip(0)->isChecked());
  EXPECT_EQ(add->pageIndex(), 2);
  EXPECT_EQ(find<QPushButton>("AddStaffNext")->text(), "Complete");

  // A valid password leaves the missing branch and role as what Complete has to stop at.
  type("StaffPassword", "secret1");
  next();
  EXPECT_TRUE(saved.empty());
  // What is missing is shown where it is chosen.
  EXPECT_EQ(add->pageIndex(), 1);
  EXPECT_TRUE(visible("AddStaffRolesError"));
  EXPECT_TRUE(visible("AddStaffBranchError"));

  // A short drag springs back.
  drag(chip(0), 40);
  // 40 of 420 pixels is about a tenth of a page, too little to turn it, so the position returns to
  // exactly 1.0.
  EXPECT_EQ(add->pageIndex(), 1);
  EXPECT_EQ(add->pages()->position(), 1.0);
}

TEST_F(AddStaffTest, FullRunHandsOverTheNewMemberAndKeepsTheInput) {
  fillDetails();
  next();
  pickBranch(0);
  QTest::mouseClick(chip(2), Qt::LeftButton);  // MANAGE, then STOCK: the order of choosing
  QTest::mouseClick(chip(1), Qt::LeftButton);
  QTest::mouseClick(chip(0), Qt::LeftButton);  // POS on and off again
  QTest::mouseClick(chip(0), Qt::LeftButton);
  next();
  // The password field is used next, so going on from another page would only produce misleading
  // failures.
  ASSERT_EQ(add->pageIndex(), 2);

  UITextFormField* password = field("StaffPassword");
  EXPECT_FALSE(password->isObscured());  // readable until hidden
  QTest::mouseClick(password->eyeButton(), Qt::LeftButton);
  // The form's own flag and the state of the field must agree after the eye button is used.
  EXPECT_TRUE(add->hidePassword());
  EXPECT_TRUE(password->isObscured());
  type("StaffPassword", "secret1");
  next();

  ASSERT_EQ(saved.size(), 1u);
  const Staff& staff = saved.front();
  // A member who has not been stored yet carries id 0.
  EXPECT_EQ(staff.id, 0);
  EXPECT_EQ(staff.email, "amina@uzima.co.ke");
  EXPECT_EQ(staff.firstName, "Amina");
  EXPECT_EQ(staff.lastName, "Otieno");
  EXPECT_EQ(staff.phone, "0712345678");
  EXPECT_EQ(staff.password, "secret1");
  // The order of choosing is kept, not that of the catalogue: MANAGE comes before STOCK, and POS,
  // switched on and off again, leaves no trace.
  EXPECT_EQ(staff.roles, (RoleList{kManage, kStock}));
  EXPECT_EQ(staff.staffType, "");
  EXPECT_EQ(staff.branch, kWestlands);
  // A failed save is retried from the same input.
  EXPECT_EQ(field("StaffEmail")->text(), "amina@uzima.co.ke");
  EXPECT_EQ(add->selectedRoles(), (RoleList{kManage, kStock}));
}

TEST_F(StaffFormTest, BranchPanelListsTheBranchesInOrderAndYieldsTheTappedOne) {
  // Queued before the panel exists: waitFor below blocks in an event loop until the panel closes,
  // and this callback runs inside that loop.
  QTimer::singleShot(0, &window, [this] {
    ADialog* dialog = panel();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("BranchSwitchHeader")->text(), "Branches");
    for (int i = 0; i < 2; ++i) {
      QStringList lines;
      for (auto* label : dialog->findChild<QPushButton*>(QStringLiteral("BranchSwitchEntry%1").arg(i))->findChildren<QLabel*>())
        lines << label->text();
      EXPECT_EQ(lines, i == 0 ? QStringList({"Westlands", "Waiyaki Way"}) : QStringList({"Town", ""}));
    }
    // It rests on the bottom edge of the window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->surface()->geometry().bottom() == dialog->rect().bottom(); }));
    // The click comes only after the panel has come to rest, because the entry would otherwise
    // still be moving under the mouse.
    QTest::mouseClick(dialog->findChild<QPushButton*>("BranchSwitchEntry1"), Qt::LeftButton);
  });
  // The awaited result is the whole branch that was tapped, address included, wrapped in an
  // optional so that closing without a choice can be told apart.
  EXPECT_EQ(QCoro::waitFor(showBranchSwitch(kBranches, &window)), std::optional<Branch>(kTown));
}

TEST_F(StaffFormTest, BranchPanelClosedOtherwiseYieldsNone) {
  // Two ways of leaving without a choice. The point (3, 3) is in the dialog's top left corner,
  // away from the surface that rests on the bottom edge.
  const std::vector<std::pair<const char*, std::function<void(ADialog*)>>> closings = {
      {"escape", [](ADialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }},
      {"outside", [](ADialog* dialog) { QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3)); }},
  };
  for (const auto& [how, close] : closings) {
    QTimer::singleShot(0, &window, [this, close] { close(panel()); });
    EXPECT_EQ(QCoro::waitFor(showBranchSwitch(kBranches, &window)), std::nullopt) << how;
  }
}

namespace {

// Amina as the list has her: her own copy of POS carries more than the catalogue's.
Staff amina() {
  Staff staff;
  staff.id = 17;
  staff.email = "amina@uzima.co.ke";
  staff.firstName = "Amina";
  staff.lastName = "Otieno";
  staff.phone = "0712345678";
  // Set to a value that is not empty, so that the update test can show that it is not carried
  // over.
  staff.staffType = "CASHIER";
  // Has the same id as the catalogue's POS but an extra key, so comparing whole values would find
  // no match and leave the chip unchecked.
  staff.roles = {Json::parse(R"({"id": 1, "name": "POS", "description": "Point of sale"})"), kStock};
  staff.branch = kWestlands;
  return staff;
}

class EditStaffTest : public StaffFormTest {
 protected:
  void SetUp() override {
    StaffFormTest::SetUp();
    edit = new UIEditSaff(amina(),
                          {.branches = kBranches,
                           .roles = kCatalogue,
                           .onSave = [this](const Staff& staff) { saved.push_back(staff); },
                           .onBack = [this] { ++left; }},
                          &window);
    edit->resize(window.size());
    edit->show();
  }
  QPushButton* chip(int index) const { return find<QPushButton>(QStringLiteral("StaffRoleChip%1").arg(index)); }

  UIEditSaff* edit = nullptr;
  std::vector<Staff> saved;
  int left = 0;
};

}  // namespace

TEST_F(EditStaffTest, PrefillsTheMemberAndShowsHerRolesByTheirId) {
  EXPECT_EQ(find<QLabel>("EditStaffEmail")->text(), "amina@uzima.co.ke");
  EXPECT_EQ(field("StaffFirstName")->text(), "Amina");
  EXPECT_EQ(field("StaffLastName")->text(), "Otieno");
  EXPECT_EQ(field("StaffPhone")->text(), "0712345678");
  // The stored member brings no password, so the field starts blank, and the hint below tells the
  // user what a blank field means.
  EXPECT_EQ(field("StaffPassword")->text(), "");
  EXPECT_FALSE(field("StaffPassword")->isObscured());
  EXPECT_EQ(find<QLabel>("EditStaffPasswordHint")->text(), "Leave blank to not change it");
  EXPECT_TRUE(chip(0)->isChecked());  // her POS copy matches the catalogue's by id
  EXPECT_TRUE(chip(1)->isChecked());
  EXPECT_FALSE(chip(2)->isChecked());
  EXPECT_EQ(find<QLabel>("StaffBranchName")->text(), "Westlands");
  type("StaffPhone", "07a12");
  EXPECT_EQ(field("StaffPhone")->text(), "0712");  // digits only
  click("EditStaffBack");
  EXPECT_EQ(left, 1);
}

TEST_F(EditStaffTest, PasswordIsLeftAloneWhenBlankAndCheckedOtherwise) {
  struct Case {
    const char* typed;
    std::optional<QString> message;
    std::optional<QString> sent;  // none: no save at all, or a save without a password
    bool saves;
  };
  // The order matters: the failing entry comes first, so the blank one after it also proves that
  // the old message is removed.
  const Case cases[] = {
      {"12345", "Password must have at least 6 characters", std::nullopt, false},
      {"", std::nullopt, std::nullopt, true},
      {"secret1", std::nullopt, "secret1", true},
  };
  for (const Case& c : cases) {
    // Each case counts its own saves; without this the third case would see the one from the
    // second.
    saved.clear();
    type("StaffPassword", c.typed);
    click("EditStaffUpdate");
    EXPECT_EQ(field("StaffPassword")->errorText(), c.message) << c.typed;
    // Ends the test before front() could be called on an empty list.
    ASSERT_EQ(saved.size(), c.saves ? 1u : 0u) << c.typed;
    if (c.saves) {
      EXPECT_EQ(saved.front().password, c.sent) << c.typed;
    }
  }
}

TEST_F(EditStaffTest, UpdateBuildsTheEditedMember) {
  type("StaffFirstName", "Amina W.");
  QTest::mouseClick(chip(0), Qt::LeftButton);  // off: her own POS copy goes
  // Switching a chip off removes the member's own copy by id, although it differs from the
  // catalogue's entry.
  EXPECT_EQ(edit->selectedRoles(), RoleList{kStock});
  QTest::mouseClick(chip(2), Qt::LeftButton);  // on: the catalogue's MANAGE comes
  // Entry 1 is Town, so the branch in the saved member must differ from the one she came with.
  pickBranch(1);
  click("EditStaffUpdate");

  ASSERT_EQ(saved.size(), 1u);
  const Staff& staff = saved.front();
  // Id and email come from the original member; the form shows the email in a label and not in a
  // field.
  EXPECT_EQ(staff.id, 17);
  EXPECT_EQ(staff.email, "amina@uzima.co.ke");
  EXPECT_EQ(staff.firstName, "Amina W.");
  EXPECT_EQ(staff.lastName, "Otieno");
  EXPECT_EQ(staff.phone, "0712345678");
  EXPECT_EQ(staff.roles, (RoleList{kStock, kManage}));
  EXPECT_EQ(staff.staffType, "");  // the edit does not carry the type
  EXPECT_EQ(staff.branch, kTown);
  // A blank password is sent as no value and not as an empty string, so the receiver can tell that
  // nothing was changed.
  EXPECT_EQ(staff.password, std::nullopt);
}

TEST_F(EditStaffTest, RoleWithoutATextNameHasNoChip) {
  // The name is the number 4 and not a text, so there is nothing to write on a chip.
  const Json unnamed = Json::parse(R"({"id": 4, "name": 4})");
  edit->setInputs({.branches = kBranches, .roles = {kPos, unnamed, kStock}});
  EXPECT_EQ(chip(0)->text(), "POS");
  // A skipped role keeps its number, which leaves a gap: STOCK is third in this catalogue and so
  // becomes chip 2, where it was chip 1 before.
  EXPECT_EQ(chip(1), nullptr);
  EXPECT_EQ(chip(2)->text(), "STOCK");
  EXPECT_TRUE(chip(2)->isChecked());  // what was chosen stays across a new catalogue
}

// Renders the screens in both themes; with SELVARINEX_SCREENSHOT_DIR set the pictures are kept for a look.
TEST_F(StaffFormTest, PicturesInBothThemes) {
  const QString dir = qEnvironmentVariable("SELVARINEX_SCREENSHOT_DIR");
  const auto keep = [&](const QString& name) {
    // Pending layouts first: a relayout posts further requests to the parents.
    for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents();
    const QImage image = window.grab().toImage();
    // The page background shows in the title bar's corner: the screen follows the theme.
    EXPECT_EQ(image.pixel(image.width() - 2, 2), window.palette().color(QPalette::Window).rgb()) << name.toStdString();
    // Without a directory nothing is written, but the colour check above has still run.
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(QStringLiteral("staff_%1.png").arg(name)));
  };
  for (const bool dark : {false, true}) {
    applyTheme(AppTheme::of(dark), false);
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    {
      // Lives in its own block so that it is gone before the edit form appears. Both forms use
      // object names such as StaffBranchRow, and a search of the window could otherwise find the
      // wrong one.
      UIAddStaff add({.branches = kBranches, .roles = kCatalogue}, &window);
      add.resize(window.size());
      add.show();
      keep("add_details_" + theme);
      // Jumps straight to the choices; the Next button would refuse because the details are blank.
      add.pages()->setPosition(1);
      QTest::mouseClick(find("AddStaffNext"), Qt::LeftButton);  // both "Select atleast one" lines
      QTest::mouseClick(find(QStringLiteral("StaffRoleChip1")), Qt::LeftButton);
      keep("add_choices_" + theme);
      add.pages()->setPosition(2);
      keep("add_password_" + theme);
    }
    UIEditSaff edit(amina(), {.branches = kBranches, .roles = kCatalogue}, &window);
    edit.resize(window.size());
    edit.show();
    keep("edit_" + theme);
    QTest::mouseClick(find("StaffBranchRow"), Qt::LeftButton);
    ASSERT_NE(panel(), nullptr);
    // The panel slides up, so a picture taken earlier would catch it halfway.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel()->surface()->geometry().bottom() == panel()->rect().bottom(); }));
    const QImage image = window.grab().toImage();
    if (!dir.isEmpty()) image.save(QDir(dir).filePath(QStringLiteral("staff_branch_panel_%1.png").arg(theme)));
    QTest::keyClick(panel(), Qt::Key_Escape);
    // The panel has to be gone before the next theme starts, or panel() could return this one
    // again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel() == nullptr; }));
  }
}

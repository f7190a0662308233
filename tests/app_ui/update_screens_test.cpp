// The update screen's proportions and texts, and the "Update Ready" card's texts and buttons.

#include "app_ui/src/sreens/update_screen/ui_update_page.h"
#include "app_ui/src/sreens/update_screen/update_ready_card.h"
#include "platform/lottie_player.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(UIUpdatePage, FollowsTheWindowAndSaysWhoToCall) {
  // Declared before the page, which holds a callback referring to it, so the counter outlives the
  // page.
  int updates = 0;
  UIUpdatePage page({.supportEmail = "help@example.test", .supportPhone = "+254 700 000 001", .onUpdate = [&] { ++updates; }});
  struct Case {
    QSize window;
    int rocketHeight;
    int buttonWidth;
  };
  // Both rows fit the same proportions. The rocket is the window height divided by 3.3: 660 gives
  // 200 and 825 gives 250. The button is five ninths of the width, rounded: 1000 gives 556 and 500
  // gives 278.
  const Case cases[] = {{{1000, 660}, 200, 556}, {{500, 825}, 250, 278}};
  page.show();
  for (const Case& c : cases) {
    page.resize(c.window);
    // Lets pending layout events run, so the children are measured at the new size and not at the
    // previous one.
    QCoreApplication::processEvents();
    EXPECT_EQ(page.findChild<platform::LottiePlayer*>("UpdateRocket")->height(), c.rocketHeight) << c.window.width();
    EXPECT_EQ(page.findChild<QPushButton*>("UpdateButton")->width(), c.buttonWidth) << c.window.width();
  }
  EXPECT_TRUE(page.findChild<platform::LottiePlayer*>("UpdateRocket")->isValid());
  EXPECT_EQ(page.findChild<QLabel*>("UpdateHeadline")->text(), "A NEW VERSION IS OUT");
  EXPECT_EQ(page.findChild<QLabel*>("UpdateMessage")->text(),
            "We are constantly improving our platform\nto give you the best services.");
  EXPECT_EQ(page.findChild<QLabel*>("UpdateSupportTitle")->text(), "Support");
  EXPECT_EQ(page.findChild<QLabel*>("UpdateSupportEmail")->text(), "help@example.test");
  EXPECT_EQ(page.findChild<QLabel*>("UpdateSupportPhone")->text(), "+254 700 000 001");
  // The support lines sit at the bottom left.
  const QWidget* support = page.findChild<QWidget*>("UpdateSupport");
  EXPECT_EQ(support->geometry().left(), 0);
  // QRect::bottom() is the last row inside the rectangle, hence the minus one: a page 825 high
  // ends at row 824.
  EXPECT_EQ(support->geometry().bottom(), page.height() - 1);

  QTest::mouseClick(page.findChild<QPushButton*>("UpdateButton"), Qt::LeftButton);
  EXPECT_EQ(updates, 1);
}

TEST(UpdateReadyCard, ReadsTheVersionsAndCallsBack) {
  // One list for both callbacks, so the final comparison checks their order as well as their
  // number.
  QStringList pressed;
  UpdateReadyCard card({.latestVersion = "1.0.6",
                        .installedVersion = "1.0.5",
                        .onLater = [&] { pressed << "later"; },
                        .onInstall = [&] { pressed << "install"; }});
  card.show();
  QStringList texts;
  // The order of the names here sets the order of the expected texts; it says nothing about
  // positions on the card.
  for (const char* name : {"UpdateReadyTitle", "UpdateReadyVersion", "UpdateReadyRunning", "UpdateReadyHint"})
    texts << card.findChild<QLabel*>(name)->text();
  EXPECT_EQ(texts, QStringList({"Update Ready", "Version 1.0.6 is now ready to be installed!",
                                "You are currently running version 1.0.5.",
                                "Update now to get the latest features and fixes."}));
  auto* install = card.findChild<QPushButton*>("UpdateInstallButton");
  EXPECT_EQ(install->text(), "Install Now");
  EXPECT_FALSE(install->icon().isNull());
  // Install is clicked after Later on the same card, so postponing must leave the install button
  // alive and working.
  QTest::mouseClick(card.findChild<QPushButton*>("UpdateLaterButton"), Qt::LeftButton);
  QTest::mouseClick(install, Qt::LeftButton);
  EXPECT_EQ(pressed, QStringList({"later", "install"}));
}

}  // namespace

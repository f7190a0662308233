/*
 * Tests the dialogs that open over a window: what their callers get back, and that nothing stays
 * behind once they close. Some helpers block in a nested event loop until the dialog closes, so a
 * test must queue its clicks with whenOpen before it makes the call. Others return while the
 * dialog is open and are driven directly. The last test opens the dialogs of three screens again
 * and again and compares the window's child count before and after.
 */
#include "app_ui/src/shared/image_display/preview_network_images.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/show_choice.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_checkout.h"
#include "app_ui/src/sreens/stock_ui/ui_manage_stock.h"
#include "app_ui/src/sreens/stock_ui/ui_stock_detail.h"
#include "stock_line_fixture.h"

#include <QCoroTask>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <utility>

namespace {

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(500, 400);
    window.show();
    // Clicks and geometry checks need a window that is really on screen, so SetUp waits for that
    // and fails the test otherwise.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  // Runs `step` against the open dialog once the nested event loop is running.
  void whenOpen(std::function<void(ADialog*)> step) {
    // A timer of zero fires only once an event loop runs, which is inside the blocking call that
    // follows. The step is captured by copy because whenOpen has long returned by then.
    QTimer::singleShot(0, &window, [this, step] {
      auto* dialog = window.findChild<ADialog*>();
      ASSERT_NE(dialog, nullptr);
      step(dialog);
    });
  }

  QWidget window;
};

}  // namespace

TEST_F(DialogTest, ShowChoiceAnswersByButtonAndFalseOtherwise) {
  struct Case {
    const char* how;
    std::function<void(ADialog*)> act;
    bool expected;
  };
  // Only the yes button gives true. The point 3, 3 belongs to the dialog but lies outside its
  // centred surface, so it counts as a tap outside.
  const Case cases[] = {
      {"yes", [](ADialog* d) { QTest::mouseClick(d->findChild<QPushButton*>("ChoiceYes"), Qt::LeftButton); }, true},
      {"no", [](ADialog* d) { QTest::mouseClick(d->findChild<QPushButton*>("ChoiceNo"), Qt::LeftButton); }, false},
      {"escape", [](ADialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
      {"outside", [](ADialog* d) { QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(3, 3)); }, false},
  };
  for (const auto& c : cases) {
    whenOpen(c.act);
    EXPECT_EQ(showChoice("Delete staff", &window, "Are you sure?"), c.expected) << c.how;
  }
}

TEST_F(DialogTest, ShowAdialogReturnsTheTypedValueItClosedWith) {
  auto* picker = new QWidget;
  auto* pick = new QPushButton("7", picker);
  // The content closes the dialog around it: closeAdialog is given the button and finds the dialog
  // from there. The 7 is passed as an int, the very type that showAdialog<int> reads back.
  QObject::connect(pick, &QPushButton::clicked, pick, [pick] { closeAdialog(pick, 7); });
  whenOpen([](ADialog* dialog) {
    // Centred surface inside the paddings, the child inside the surface's padding.
    EXPECT_EQ(dialog->geometry(), dialog->parentWidget()->rect());
    EXPECT_GE(dialog->surface()->x(), 30);
    QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
  });
  EXPECT_EQ(showAdialog<int>(&window, picker), std::optional<int>(7));

  whenOpen([](ADialog* dialog) { dialog->closeWith(QString("cash")); });
  EXPECT_EQ(showAdialog<int>(&window, new QWidget), std::nullopt);  // another type counts as none
}

TEST_F(DialogTest, ADialogTornDownWithTheWindowGivesNothing) {
  // The dialog disappears in the middle of the nested loop without ever being closed. The waiting
  // call still has to return, and with an empty value.
  whenOpen([](ADialog* dialog) { delete dialog; });
  EXPECT_FALSE(showAdialogAny(&window, new QLineEdit).has_value());
}

TEST_F(DialogTest, AsyncVariantResumesWithTheAnswer) {
  whenOpen([](ADialog* d) { QTest::mouseClick(d->findChild<QPushButton*>("ChoiceYes"), Qt::LeftButton); });
  // waitFor runs an event loop until the coroutine finishes, so the queued step works here just as
  // it does with the blocking variant.
  EXPECT_TRUE(QCoro::waitFor(showChoiceAsync("Sign out", &window, "Sure?")));
  whenOpen([](ADialog* d) { delete d; });
  // Destroying the dialog also has to resume the coroutine, otherwise this would wait forever; the
  // answer is false, as for a dismissal.
  EXPECT_FALSE(QCoro::waitFor(showChoiceAsync("Sign out", &window, "Sure?")));
}

TEST_F(DialogTest, PreviewCoversTheWindowAndItsCloseButtonClosesIt) {
  // Nothing listens on port 9 of loopback: the picture stays empty, the dialog still works.
  ADialog* dialog = previewNetworkImages(&window, "http://127.0.0.1:9/logo.png");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->geometry(), window.rect());
  auto* close = dialog->findChild<QToolButton*>("ImagePreviewClose");
  ASSERT_NE(close, nullptr);
  EXPECT_LT(close->x(), 20);
  EXPECT_LT(close->y(), 20);
  // The spy must be connected before the click, since it records only the signals sent after its
  // creation.
  QSignalSpy finished(dialog, &QDialog::finished);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_EQ(finished.count(), 1);
}

using stock_testing::stockLine;

TEST_F(DialogTest, EveryScreenDialogIsDestroyedOnceItCloses) {
  const StockList stock{stockLine(1, "Amoxil 500"), stockLine(2, "Zinc")};
  // The screens as their pages make them, each with its dialogs one call away.
  auto* checkout = new UIPosCheckout({}, &window);
  checkout->setInputs(stock, 0);
  UIManageStockInputs list;
  list.stocks = stock;
  auto* manage = new UIManageStock(list, &window);
  UIStockDetailInputs detail;
  detail.stock = stock.front();
  auto* lineDetail = new UIStockDetail(detail, &window);

  const std::pair<const char*, std::function<void()>> opens[] = {
      {"checkout quantity", [&] { checkout->editLine(stock.front()); }},
      {"checkout discount", [&] { checkout->editDiscount(); }},
      {"payment method", [&] { checkout->continueToPayment(); }},
      {"stock search", [&] { manage->openSearch(); }},
      {"stock edit", [&] { lineDetail->openEdit(); }},
      {"stock discount", [&] { lineDetail->openDiscount(); }},
  };
  const auto childrenNow = [&] {
    // Objects passed to deleteLater() remain children until their deferred delete event is
    // handled. Sending those events first means that only the real survivors are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.children().size();
  };
  // Taken after the three screens are made, as they are children of the window themselves.
  const qsizetype before = childrenNow();
  // Fifty rounds of six dialogs make 300 openings, so even one object left behind per opening
  // shows up clearly in the count.
  for (int round = 0; round < 50; ++round) {
    for (const auto& [name, open] : opens) {
      open();
      ADialog* dialog = nullptr;
      // Dialogs closed earlier may still be children waiting for their deletion, so the visible
      // one is the one just opened.
      for (ADialog* candidate : window.findChildren<ADialog*>(QString(), Qt::FindDirectChildrenOnly))
        if (candidate->isVisible()) dialog = candidate;
      ASSERT_NE(dialog, nullptr) << name;
      // Escape, dismissed (as a tap outside or a navigation reset does), or closed with a value.
      switch (round % 3) {
        // The round picks the way of closing, so each dialog is closed in all three ways: 17
        // rounds by Escape, 17 by reject() and 16 with a value.
        case 0: QTest::keyClick(dialog, Qt::Key_Escape); break;
        case 1: dialog->reject(); break;
        default: dialog->closeWith(std::any{}); break;
      }
    }
  }
  EXPECT_EQ(childrenNow(), before);
  EXPECT_TRUE(window.findChildren<ADialog*>().isEmpty());
}

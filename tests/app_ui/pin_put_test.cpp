/*
 * Checks a row of six digit boxes through the line edit inside it: which characters survive typing
 * and pasting, when changes and completions are reported, how each box is decorated and where a
 * new digit starts its slide. The fixture puts the row next to a second line edit in an active
 * window, so that focus can leave and return. Its callbacks append to two lists, which the tests
 * compare with the expected reports.
 */
#include "app_ui/src/shared/pininput/pin_put.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Three colours that differ from one another, so a box's border alone tells which of the three
// decorations was chosen for it.
const QColor kFilled = Qt::red;
const QColor kCurrent = Qt::green;
const QColor kOther = Qt::blue;

class PinPutTest : public ::testing::Test {
 protected:
  PinPutTest() {
    PinPutStyle style;
    style.filled = {.border = kFilled};
    style.current = {.border = kCurrent};
    style.other = {.border = kOther};
    pin = new PinPut({.style = style,
                      .onChanged = [this](const QString& text) { changes << text; },
                      .onCompleted = [this](const QString& text) { completions << text; }},
                     &window);
    // Here only to take the focus away from the row.
    other = new QLineEdit(&window);
    other->move(0, 80);
    pin->resize(360, 56);
    window.resize(400, 120);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    pin->lineEdit()->setFocus();
  }

  void type(const QString& keys) { QTest::keyClicks(pin->lineEdit(), keys); }
  // Goes through the system clipboard and the paste shortcut, so the text passes the same
  // filtering as a user's paste. It overwrites whatever the clipboard held.
  void paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keySequence(pin->lineEdit(), QKeySequence::Paste);
  }
  void backspace() { QTest::keyClick(pin->lineEdit(), Qt::Key_Backspace); }

  QList<QColor> borders() const {
    QList<QColor> colours;
    for (int i = 0; i < pin->fieldsCount(); ++i) colours << pin->decorationAt(i).border;
    return colours;
  }

  QWidget window;
  // This and the line edit below are children of window, which deletes them.
  PinPut* pin;
  QLineEdit* other;
  QStringList changes;
  QStringList completions;
};

}  // namespace

TEST_F(PinPutTest, KeepsAtMostSixDigitsAndCompletesOncePerCode) {
  struct Case {
    const char* name;
    std::function<void()> act;
    QString text;
    QString lastChange;
    QStringList completions;
  };
  // Non-digits are dropped before the length is cut: the sentence holds the digits 98765415 and
  // keeps 987654. With "12" already typed, a paste of "3456789" has room for four more and ends at
  // 123456. Going back to five digits and typing the sixth again counts as a new completion, even
  // for the same code.
  const Case cases[] = {
      {"typed", [this] { type("123456"); }, "123456", "123456", {"123456"}},
      {"seventh refused", [this] { type("1234567"); }, "123456", "123456", {"123456"}},
      {"letters refused", [this] { type("12a3-4"); }, "1234", "1234", {}},
      {"paste with a space", [this] { paste("123 456"); }, "123456", "123456", {"123456"}},
      {"paste of a longer text",
       [this] { paste("Your code is 987654, valid for 15 minutes"); }, "987654", "987654", {"987654"}},
      {"paste after typing", [this] { type("12"); paste("3456789"); }, "123456", "123456", {"123456"}},
      {"paste into a full row",
       [this] { type("123456"); paste("999999"); }, "123456", "123456", {"123456"}},
      {"backspace and the same digit again",
       [this] { type("123456"); backspace(); type("6"); }, "123456", "123456", {"123456", "123456"}},
      {"backspace only", [this] { type("123456"); backspace(); }, "12345", "12345", {"123456"}},
  };
  for (const Case& c : cases) {
    // The row is emptied before the lists are cleared, so nothing from the reset or the previous
    // case is counted.
    pin->setText({});
    changes.clear();
    completions.clear();
    c.act();
    EXPECT_EQ(pin->text(), c.text) << c.name;
    EXPECT_EQ(pin->lineEdit()->text(), c.text) << c.name;
    // value() returns an empty string for an index out of range, so a case without any report
    // fails here instead of reading outside the list.
    EXPECT_EQ(changes.value(changes.size() - 1), c.lastChange) << c.name;
    for (qsizetype i = 1; i < changes.size(); ++i)
      EXPECT_NE(changes[i], changes[i - 1]) << c.name << ": a refused edit was reported";
    EXPECT_EQ(completions, c.completions) << c.name;
  }
}

TEST_F(PinPutTest, BoxesShowFilledAndCurrentOnlyWhileFocused) {
  type("12");
  EXPECT_EQ(pin->selectedIndex(), 2);
  EXPECT_EQ(borders(), (QList<QColor>{kFilled, kFilled, kCurrent, kOther, kOther, kOther}));

  other->setFocus();
  // Without focus even the two boxes that hold digits get the plain decoration.
  EXPECT_EQ(borders(), QList<QColor>(6, kOther));

  // The click lands on the fifth box, yet typing goes on after "12" in the third, so the boxes
  // always fill from the left.
  QTest::mouseClick(pin, Qt::LeftButton, {}, pin->boxRect(4).center());
  EXPECT_TRUE(pin->lineEdit()->hasFocus());
  type("3456");
  EXPECT_EQ(borders(), QList<QColor>(6, kFilled));  // a full row has no current box
}

TEST_F(PinPutTest, TextSetFromOutsideRedrawsWithoutReporting) {
  // Kept as the reference for the end of the test: clearing the text must give back exactly these
  // pixels.
  const QImage empty = pin->grab().toImage();
  pin->setText("4x2 7");
  EXPECT_EQ(pin->text(), "427");
  EXPECT_NE(pin->grab().toImage(), empty);
  pin->setText("123456");
  EXPECT_TRUE(changes.isEmpty());
  EXPECT_TRUE(completions.isEmpty());

  pin->setText({});
  EXPECT_EQ(pin->grab().toImage(), empty);
}

TEST_F(PinPutTest, NewCharactersSlideInFromTheRight) {
  type("1");
  // Read right after the key press, while the digit is still at its starting offset.
  EXPECT_DOUBLE_EQ(pin->slideOffsetAt(0), 0.8);
  paste("23");
  // A new edit puts the earlier digit at rest at once, while both pasted ones start their own
  // slide.
  EXPECT_DOUBLE_EQ(pin->slideOffsetAt(0), 0.0);
  EXPECT_DOUBLE_EQ(pin->slideOffsetAt(1), 0.8);
  EXPECT_DOUBLE_EQ(pin->slideOffsetAt(2), 0.8);
  backspace();
  EXPECT_DOUBLE_EQ(pin->slideOffsetAt(2), 0.0);  // a removed character does not linger
}

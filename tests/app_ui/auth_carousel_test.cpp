/*
 * Exercises the welcome carousel and its parts: the picture pager, the headline, the dots and the
 * button. The pager's fractional page number ties them together: setting it, dragging or pressing
 * the button changes it, and the headline, the dots and the button's label follow. Animated moves
 * finish in the event loop, so tests wait for isAnimating() to turn false before they read the
 * final page. Picture decoding is tested on a pager of its own, with striped images written to a
 * temporary folder.
 */
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/src/sreens/auth_ui/cross_fade_headline.h"
#include "app_ui/src/sreens/auth_ui/expanding_dots_indicator.h"
#include "app_ui/src/sreens/auth_ui/picture_pager.h"
#include "app_ui/src/sreens/auth_ui/welcome_carousel.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CarouselTest : public ::testing::Test {
 protected:
  // The narrow layout is the one with the button. A failed assertion here makes the framework skip
  // the test body.
  void SetUp() override {
    carousel.resize(400, 800);
    carousel.setNarrow(true);
    carousel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&carousel));
  }
  // Presses and moves but does not release, so a test can read the page in mid-drag and must send
  // the release itself.
  void drag(int fromX, int toX) {
    QWidget* pager = carousel.pager();
    const int y = 200;
    QTest::mousePress(pager, Qt::LeftButton, {}, QPoint(fromX, y));
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
      // Multiplying before dividing puts the last step exactly on toX: for a distance of 290, 290
      // * 8 / 8 is 290, while 290 / 8 * 8 would stop at 288. The held button goes into the buttons
      // state, as a move has no button of its own.
      QMouseEvent move(QEvent::MouseMove, QPointF(fromX + (toX - fromX) * i / steps, y),
                       pager->mapToGlobal(QPointF(fromX + (toX - fromX) * i / steps, y)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(pager, &move);
    }
  }
  WelcomeCarousel carousel;
};

}  // namespace

TEST(ExpandingDotsIndicator, TheCurrentDotStretchesAndTakesTheAccent) {
  struct Case {
    double position;
    double widths[3];
  };
  // A resting dot is 16 wide and the current one 48, and the 32 between them is shared by
  // distance. At 1.75, dot 1 has 16 + 0.25 * 32 = 24 and dot 2 has 16 + 0.75 * 32 = 40.
  const Case cases[] = {
      {0.0, {48, 16, 16}},
      {0.5, {32, 32, 16}},
      {1.0, {16, 48, 16}},
      {1.75, {16, 24, 40}},
      {2.0, {16, 16, 48}},
  };
  ExpandingDotsIndicator dots(3);
  for (const Case& c : cases) {
    dots.setPosition(c.position);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(dots.dotWidthAt(i), c.widths[i]) << c.position << " dot " << i;
  }
  dots.setPosition(1.0);
  EXPECT_EQ(dots.dotColorAt(1).rgba(), 0xFF1EC0D9u);
  EXPECT_EQ(dots.dotColorAt(0).rgba(), 0xFF9E9E9Eu);  // grey 500
  // The widths add up to 80 at each position tested, so with two gaps of 8 the row needs 96 and
  // does not shift its neighbours while the dots move.
  EXPECT_EQ(dots.sizeHint(), QSize(16 + 16 + 48 + 2 * 8, 10));
}

TEST_F(CarouselTest, HeadlineFollowsTheNearestPicture) {
  // The headline uses the page rounded to the nearest picture, with 0.5 going up, while the dots
  // receive the unrounded value.
  const struct {
    double page;
    const char* headline;
  } cases[] = {
      {0.0, "Welcome To Selvarinex"},
      {0.49, "Welcome To Selvarinex"},
      {0.5, "Manage Your Pharmaceutical Business Easily"},
      {1.4, "Manage Your Pharmaceutical Business Easily"},
      {1.6, "Bringing you closer to better health"},
  };
  for (const auto& c : cases) {
    carousel.pager()->setPage(c.page);
    EXPECT_EQ(carousel.headline()->text(), c.headline) << c.page;
    EXPECT_DOUBLE_EQ(carousel.indicator()->position(), c.page);
  }
}

TEST_F(CarouselTest, ButtonReadsContinueOnlyBeyondMostOfTheSecondPicture) {
  const struct {
    double page;
    // The label changes just above 1.4, earlier than the halfway point, and 1.4 itself still reads
    // "Next".
    const char* label;
  } cases[] = {{0.0, "Next"}, {1.0, "Next"}, {1.4, "Next"}, {1.41, "Continue"}, {2.0, "Continue"}};
  for (const auto& c : cases) {
    carousel.pager()->setPage(c.page);
    EXPECT_EQ(carousel.nextButton()->text(), c.label) << c.page;
  }
}

TEST_F(CarouselTest, NextScrollsOneWholePageThenContinueLeavesTheCarousel) {
  QSignalSpy continued(&carousel, &WelcomeCarousel::continuePressed);
  // From 0.6 the target is 1.6 cut down to 1, so the click completes the move already begun and
  // does not skip the second picture.
  carousel.pager()->setPage(0.6);
  QTest::mouseClick(carousel.nextButton(), Qt::LeftButton);
  EXPECT_TRUE(carousel.pager()->isAnimating());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !carousel.pager()->isAnimating(); }));
  EXPECT_DOUBLE_EQ(carousel.currentPage(), 1.0);  // the page plus one, truncated
  EXPECT_EQ(continued.count(), 0);

  QTest::mouseClick(carousel.nextButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !carousel.pager()->isAnimating(); }));
  EXPECT_DOUBLE_EQ(carousel.currentPage(), 2.0);
  EXPECT_EQ(carousel.nextButton()->text(), "Continue");

  QTest::mouseClick(carousel.nextButton(), Qt::LeftButton);
  EXPECT_EQ(continued.count(), 1);
  // On the last picture the button only emits the signal. Leaving is up to the listener, so the
  // page stays where it is.
  EXPECT_DOUBLE_EQ(carousel.currentPage(), 2.0);
}

TEST_F(CarouselTest, DraggingMovesThePagesWithoutOverscroll) {
  drag(300, 100);  // half a page to the left
  // 200 pixels on a carousel 400 wide make half a page.
  EXPECT_NEAR(carousel.currentPage(), 0.5, 1e-9);
  QTest::mouseRelease(carousel.pager(), Qt::LeftButton, {}, QPoint(100, 200));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !carousel.pager()->isAnimating(); }));
  const double settled = carousel.currentPage();
  // Released exactly halfway, the pager may settle on either side, so only a whole page is
  // required.
  EXPECT_TRUE(settled == 0.0 || settled == 1.0) << settled;

  carousel.pager()->setPage(0.0);
  // 290 pixels would lead to page -0.725, and the drag to the left further down to 2.95; both are
  // held at the end pages.
  drag(100, 390);  // towards before the first picture
  EXPECT_DOUBLE_EQ(carousel.currentPage(), 0.0);
  QTest::mouseRelease(carousel.pager(), Qt::LeftButton, {}, QPoint(390, 200));

  carousel.pager()->setPage(2.0);
  drag(390, 10);  // beyond the last one
  EXPECT_DOUBLE_EQ(carousel.currentPage(), 2.0);
  QTest::mouseRelease(carousel.pager(), Qt::LeftButton, {}, QPoint(10, 200));
}

TEST_F(CarouselTest, WideLayoutHasNoButtonAndStacksFromTheBottom) {
  EXPECT_TRUE(carousel.nextButton()->isVisible());
  EXPECT_EQ(carousel.nextButton()->size(), QSize(320, 54));  // 80 % of the width
  // QRect::bottom() is the last row inside the rectangle, hence the + 1 to get the edge.
  EXPECT_EQ(carousel.nextButton()->geometry().bottom() + 1, 800 - 50);
  EXPECT_EQ(carousel.indicator()->geometry().bottom() + 1, 800 - 50 - 54 - 40);

  carousel.setNarrow(false);
  EXPECT_FALSE(carousel.nextButton()->isVisible());
  // Without the button its height of 54 is given up as well, so the dots drop from 656 to 710.
  EXPECT_EQ(carousel.indicator()->geometry().bottom() + 1, 800 - 50 - 40);
  EXPECT_EQ(carousel.headline()->geometry().bottom() + 1, carousel.indicator()->geometry().top());
  EXPECT_GE(carousel.headline()->height(), 200);
}

// A 200x100 picture: red left quarter, green middle half, blue right quarter.
QString stripedPicture(const QTemporaryDir& dir, const QString& name) {
  QImage image(200, 100, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, 50, 100, Qt::red);
  painter.fillRect(50, 0, 100, 100, Qt::green);
  painter.fillRect(150, 0, 50, 100, Qt::blue);
  // Painting has to end before the image is saved. The file name's extension picks the format, and
  // the callers use PNG, which keeps the exact colours compared later.
  painter.end();
  const QString file = dir.filePath(name);
  image.save(file);
  return file;
}

TEST(PicturePager, DecodesTheShownPictureForItsFrameAndTheOthersOnceThePagesMove) {
  // Declared before the pager and so destroyed after it: the files must stay in place while
  // pictures are still read on demand.
  QTemporaryDir dir;
  PicturePager pager({stripedPicture(dir, "a.png"), stripedPicture(dir, "b.png"), stripedPicture(dir, "c.png")});
  pager.resize(100, 100);
  EXPECT_EQ(pager.decodedCount(), 0);

  // Cover fit: scaled to 200x100 and cropped to the centre, so the frame is all green.
  const QImage frame = pager.grab().toImage();
  EXPECT_EQ(pager.decodedCount(), 1);
  for (const QPoint at : {QPoint(0, 0), QPoint(50, 50), QPoint(99, 99)})
    EXPECT_EQ(frame.pixelColor(at), QColor(Qt::green)) << at.x() << "," << at.y();

  QTest::mousePress(&pager, Qt::LeftButton, {}, QPoint(50, 50));
  // The press alone decodes the other two, before any movement could bring them into view.
  EXPECT_EQ(pager.decodedCount(), 3);
  QTest::mouseRelease(&pager, Qt::LeftButton, {}, QPoint(50, 50));

  pager.resize(60, 100);  // a new size is decoded afresh
  // Dropped at once but not decoded again until the next paint.
  EXPECT_EQ(pager.decodedCount(), 0);
}

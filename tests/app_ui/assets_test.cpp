/*
 * Checks that the bundled pictures, animations and icon glyphs can be loaded, and that the widgets
 * drawing them take the right size and paint something. Rendering is judged by counting pixels
 * that are not transparent or by sampling single colours, with no stored pictures to compare
 * against, so the thresholds only tell a drawn image from an empty one. Loaded animations are
 * shared between callers, and a player runs only while it is shown.
 */
#include "app_ui/gen/assets_gen.h"
#include "app_ui/gen/custom_icons.h"
#include "app_ui/src/shared/image_display/picture_view.h"
#include "platform/lottie_animation.h"
#include "platform/lottie_player.h"

#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// How many pixels of an image are not fully transparent.
int paintedPixels(const QImage& image) {
  // Each comparison adds 0 or 1, so a faint edge pixel counts as much as an opaque one.
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
  return count;
}

}  // namespace

TEST(Assets, EveryListedAssetIsPackagedAndReadable) {
  // Has to run before the ":/" lookups below, which find only registered resources.
  ensureUiAssetsRegistered();
  const auto paths = Assets::allPaths();
  // A fixed count, so adding or dropping an asset means changing this number too.
  EXPECT_EQ(paths.size(), 16u);
  for (const QString& path : paths) {
    const QString resource = ":/" + path;
    ASSERT_TRUE(QFile::exists(resource)) << path.toStdString();
    // The extension chooses the decoder. An animation needs more than one frame, so a file that
    // parses but cannot move fails as well.
    if (path.endsWith(".json")) {
      auto animation = platform::LottieAnimation::fromFile(resource);
      ASSERT_NE(animation, nullptr) << path.toStdString();
      EXPECT_GT(animation->frameCount(), 1) << path.toStdString();
    } else if (path.endsWith(".svg")) {
      EXPECT_TRUE(QSvgRenderer(resource).isValid()) << path.toStdString();
    } else {
      EXPECT_FALSE(QImage(resource).isNull()) << path.toStdString();
    }
  }
}

TEST(Assets, AccessorWidgetsTakeTheRequestedSize) {
  std::unique_ptr<PictureView> logo(Assets::images::nameLogo.image({.width = 200}));
  // Only the width was given, so the height follows from the picture's own proportions: 200 / 4 =
  // 50.
  EXPECT_EQ(logo->size().width(), 200);
  EXPECT_EQ(logo->size().height(), 50);  // the logo is 4:1
  std::unique_ptr<platform::LottiePlayer> heart(Assets::lottie::heartwave.lottie({.width = 100, .height = 100}));
  EXPECT_EQ(heart->size(), QSize(100, 100));
  EXPECT_TRUE(heart->isValid());
  std::unique_ptr<PictureView> balloon(Assets::images::hotAirBalloon.svg({.height = 180}));
  EXPECT_EQ(balloon->height(), 180);
  // 60 x 60 is 3600 pixels, so roughly a seventh of the area must be painted.
  EXPECT_GT(paintedPixels(Assets::images::hotAirBalloon.pixmap(QSize(60, 60)).toImage()), 500);
  // Pictures are read by the format their name gives, both spellings of JPEG included.
  for (const AssetGenImage* picture :
       {&Assets::images::nameLogo, &Assets::images::splashOne, &Assets::images::splashThree}) {
    EXPECT_GT(picture->pixmap().height(), 100) << picture->resourcePath().toStdString();
  }
}

TEST(CustomIcons, HoldsEveryCodePointTheScreensUse) {
  const char16_t codePoints[] = {0xE801, 0xE802, 0xE803, 0xE805, 0xE807, 0xE80C, 0xE80E, 0xE80F, 0xE810,
                                 0xE811, 0xE812, 0xE813, 0xE814, 0xE816, 0xE817, 0xE818, 0xE819};
  EXPECT_EQ(CustomIcons::family(), "CustomIcons");
  for (char16_t codePoint : codePoints) {
    EXPECT_TRUE(CustomIcons::hasGlyph(codePoint)) << std::hex << int(codePoint);
    // hasGlyph() could accept a glyph with an empty outline, so each one is also drawn and must
    // cover more than 40 pixels.
    EXPECT_GT(paintedPixels(CustomIcons::pixmap(codePoint, 24, Qt::black, 1.0).toImage()), 40) << std::hex << int(codePoint);
  }
  // A code point outside the list, so that hasGlyph() cannot pass by answering true to everything.
  EXPECT_FALSE(CustomIcons::hasGlyph(0xE8FF));
}

TEST(LottiePlayer, RendersMovingFramesOnlyWhileVisible) {
  auto animation = platform::LottieAnimation::fromFile(Assets::lottie::rocket.resourcePath());
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(platform::LottieAnimation::fromFile(Assets::lottie::rocket.resourcePath()), animation);  // loaded once
  const QImage first = animation->renderFrame(0, QSize(100, 100));
  const QImage later = animation->renderFrame(animation->frameCount() / 2, QSize(100, 100));
  EXPECT_GT(paintedPixels(first), 500);
  EXPECT_NE(first, later);
  // Frames run from 0 to frameCount() - 1, so a time of exactly one duration must wrap to 0
  // instead of going one past the end.
  EXPECT_EQ(animation->frameAtMs(animation->durationMs()), 0);  // loops

  platform::LottiePlayer player(animation);
  player.resize(100, 100);
  EXPECT_FALSE(player.isPlaying());
  player.show();
  EXPECT_TRUE(player.isPlaying());
  // Frames advance through the event loop, so the test has to let it run. Three seconds is the
  // limit, and the wait ends as soon as the frame changes.
  EXPECT_TRUE(QTest::qWaitFor([&] { return player.currentFrame() > 0; }, 3000));
  player.hide();
  EXPECT_FALSE(player.isPlaying());
}

TEST(LottieAnimation, RejectsWhatIsNotAnAnimation) {
  // Well-formed JSON that is no animation. Failure is reported as a null pointer, which callers
  // have to check.
  EXPECT_EQ(platform::LottieAnimation::fromData("{\"not\":\"lottie\"}", "bad"), nullptr);
  EXPECT_EQ(platform::LottieAnimation::fromFile(":/assets/does/not/exist.json"), nullptr);
}

TEST(PictureView, FitsThePictureAsAsked) {
  QPixmap wide(100, 50);
  wide.fill(Qt::red);
  struct Case {
    Qt::AspectRatioMode fit;
    bool topCornerPainted;
  };
  // The 100x50 picture goes into a 100x100 view. Keeping the ratio leaves empty bands of 25 above
  // and below, so the point (2, 2) stays clear; expanding scales it to 200x100 and crops the
  // sides; ignoring the ratio stretches it to fill.
  for (const Case& c : {Case{Qt::KeepAspectRatio, false}, Case{Qt::KeepAspectRatioByExpanding, true},
                        Case{Qt::IgnoreAspectRatio, true}}) {
    PictureView view(nullptr, c.fit);
    view.setAttribute(Qt::WA_TranslucentBackground);
    view.setPixmap(wide);
    view.resize(100, 100);
    QImage shot(100, 100, QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    // DrawChildren without the window background, together with the translucent attribute, keeps
    // the uncovered parts transparent in the shot.
    view.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(shot.pixelColor(50, 50), QColor(Qt::red)) << c.fit;
    EXPECT_EQ(shot.pixelColor(2, 2) == QColor(Qt::red), c.topCornerPainted) << c.fit;
  }
  PictureView view;
  view.setPixmap(wide);
  EXPECT_EQ(view.heightForWidth(200), 100);
}

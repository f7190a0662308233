// Renders the welcome screen in both layouts and both themes. Set SELVARINEX_SCREENSHOT_DIR to keep
// the pictures for a look.
#include "app_ui/src/sreens/auth_ui/ui_welcome_splash.h"
#include "app_ui/src/sreens/auth_ui/welcome_carousel.h"
#include "app_ui/theme/app_theme.h"
#include "app_ui/theme/theme_switcher.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// `narrowStep` is 0 for the carousel and 1 for the form. It affects the picture only below a width
// of 599, where the two are not shown together.
struct Shot {
  const char* name;
  QSize size;
  bool dark;
  int narrowStep;
};

class WelcomeScreenshots : public ::testing::TestWithParam<Shot> {
 protected:
  // The theme applies to the whole application, so a dark shot must not leave it dark for later
  // tests.
  void TearDown() override { applyTheme(AppTheme::lightTheme(), false); }
};

QImage render(const Shot& shot) {
  applyTheme(AppTheme::of(shot.dark), false);
  UIWelcomeSplash splash(SignInActions{});
  splash.resize(shot.size);
  splash.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&splash));
  splash.setNarrowStep(shot.narrowStep);
  // A wide splash ends the wait at once. A narrow one waits until the carousel's visibility
  // matches the step, so the picture is not taken in the middle of the fade.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isNarrow() || splash.carousel()->isVisible() == (shot.narrowStep == 0); }, 3000));
  QImage image = splash.grab().toImage();
  if (const QString dir = qEnvironmentVariable("SELVARINEX_SCREENSHOT_DIR"); !dir.isEmpty()) {
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(QString::fromLatin1(shot.name) + ".png"));
  }
  return image;
}

}  // namespace

TEST_P(WelcomeScreenshots, PageBackgroundAndShadedPicturesShow) {
  const Shot shot = GetParam();
  const QImage image = render(shot);
  // grab() returns device pixels: at a ratio of 2, a 400x800 window gives 800x1600.
  ASSERT_EQ(image.size(), shot.size * image.devicePixelRatio());
  const QRgb page = AppTheme::of(shot.dark).colors.scaffoldBackground.rgb();
  // Repeats the splash's own width limit, so the two have to change together.
  const bool formShown = shot.size.width() >= 599 || shot.narrowStep == 1;
  const bool carouselShown = shot.size.width() >= 599 || shot.narrowStep == 0;
  if (formShown) {
    // The top right corner belongs to the form in both layouts.
    EXPECT_EQ(image.pixel(image.width() - 4, 4), page) << shot.name;
  }
  // The bottom edge of the pictures is fully shaded.
  if (carouselShown) {
    EXPECT_LT(qGray(image.pixel(4, image.height() - 4)), 16) << shot.name;
  }
}

// The shot's name serves as test name and file name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, WelcomeScreenshots,
                         ::testing::Values(Shot{"welcome_wide_light", {1280, 800}, false, 0},
                                           Shot{"welcome_wide_dark", {1280, 800}, true, 0},
                                           Shot{"welcome_narrow_light", {400, 800}, false, 0},
                                           Shot{"welcome_narrow_dark", {400, 800}, true, 0},
                                           Shot{"signin_narrow_light", {400, 800}, false, 1},
                                           Shot{"signin_narrow_dark", {400, 800}, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

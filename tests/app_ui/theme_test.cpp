/*
 * Checks theming at three depths: colour functions and theme records compared as plain values, the
 * application-wide switch on a live window, and pixels sampled from a rendered button. applyTheme
 * changes the state of the whole application, so the tests that call it share a fixture whose
 * teardown puts the light theme back. Expected colours are written as 0xAARRGGBB, so alpha counts
 * wherever rgba() is compared.
 */
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/theme/app_theme.h"
#include "app_ui/theme/theme_app_colors.h"
#include "app_ui/theme/theme_switcher.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct ScreenColourCase {
  const char* name;
  // Takes the dark flag: true must give `dark`, false must give `light`.
  QColor (*colour)(bool);
  QRgb dark;
  QRgb light;
};

class ThemeSwitchTest : public ::testing::Test {
 protected:
  // Runs even after a failed ASSERT has left the test early, so a dark theme can't leak into the
  // next test.
  void TearDown() override { applyTheme(AppTheme::lightTheme(), false); }
};

}  // namespace

TEST(ThemeAppColors, DependOnTheDarkFlag) {
  // The dark cardBg is translucent: alpha 38 of 255 is about 15 %, which makes the value
  // 0x26ADD8E6.
  const ScreenColourCase cases[] = {
      {"cardBg", &ThemeAppColors::cardBg, qRgba(0xAD, 0xD8, 0xE6, 38), 0xFFF6F5F8},
      {"desktopBg", &ThemeAppColors::desktopBg, 0xFF212121, 0xFFFAFAFA},
      {"greytext", &ThemeAppColors::greytext, 0xFFE0E0E0, 0xFF616161},
      {"settingsListBg", &ThemeAppColors::settingsListBg, 0xFF424242, 0xFFF5F5F5},
      {"switchBusinessBg", &ThemeAppColors::switchBusinessBg, 0xFF212121, 0xFFFAFAFA},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.colour(true).rgba(), c.dark) << c.name;
    EXPECT_EQ(c.colour(false).rgba(), c.light) << c.name;
  }
}

TEST(AppTheme, SchemesCarryTheBrandAndThePageBackgrounds) {
  const auto& light = AppTheme::lightTheme();
  const auto& dark = AppTheme::darkTheme();
  EXPECT_FALSE(light.isDark());
  EXPECT_TRUE(dark.isDark());
  for (const auto* theme : {&light, &dark}) {
    EXPECT_EQ(theme->colors.primary.rgba(), 0xFF623E85u);
    EXPECT_EQ(theme->colors.secondary.rgba(), 0xFF1EC0D9u);
    // Every colour token of the template was filled in.
    EXPECT_FALSE(theme->styleSheet.contains('{' + QString("primary") + '}'));
    // Matches braces around bare letters, such as a leftover {primary}. A rule body like {color:
    // red} holds a colon and a space and doesn't match.
    EXPECT_FALSE(theme->styleSheet.contains(QRegularExpression("\\{[A-Za-z]+\\}")));
  }
  EXPECT_EQ(light.palette.color(QPalette::Window).rgba(), 0xFFFFFFFFu);
  EXPECT_EQ(dark.palette.color(QPalette::Window).rgba(), 0xFF18151Bu);
  EXPECT_EQ(light.colors.error.rgba(), 0xFFB30000u);
  EXPECT_EQ(dark.colors.error.rgba(), 0xFFFF0000u);
  EXPECT_EQ(dark.colors.tabIndicator.rgba(), 0xFF1EC0D9u);
  EXPECT_EQ(light.colors.navigationIndicator.rgba(), 0xFF623E85u);
}

TEST_F(ThemeSwitchTest, ReThemesTheRunningWindowWithAShortCrossFade) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel("Stock"));
  window.resize(300, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  applyTheme(AppTheme::darkTheme());
  EXPECT_TRUE(isDarkMode());
  EXPECT_EQ(window.palette().color(QPalette::Window).rgba(), 0xFF18151Bu);
  EXPECT_EQ(qApp->styleSheet(), AppTheme::darkTheme().styleSheet);
  // No events are processed between the switch and this lookup, so applyTheme itself has to create
  // the overlay before it returns.
  EXPECT_NE(window.findChild<QLabel*>("ThemeFadeOverlay"), nullptr);
  // The picture of the old look goes away once the fade has run.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.findChild<QLabel*>("ThemeFadeOverlay") == nullptr; }, 3000));
  // Grabbed after the overlay is gone, because grab() also renders child widgets. The point is
  // near the left edge, 10 px above the bottom of the 300x200 window.
  EXPECT_EQ(window.grab().toImage().pixelColor(5, 190).rgba(), 0xFF18151Bu);
}

namespace {
// Lives outside the test because a Qt message handler is a plain function pointer and can't
// capture a local list.
QStringList styleWarnings;
void collectStyleWarnings(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (message.contains("style", Qt::CaseInsensitive)) styleWarnings << message;
}
}  // namespace

TEST_F(ThemeSwitchTest, BothStyleSheetsParseCleanly) {
  styleWarnings.clear();
  // The loop below discards the exposure result instead of asserting it; an early return would
  // leave the collector installed.
  const auto previous = qInstallMessageHandler(collectStyleWarnings);
  for (const auto* theme : {&AppTheme::darkTheme(), &AppTheme::lightTheme()}) {
    applyTheme(*theme, false);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Stock"));
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
  }
  qInstallMessageHandler(previous);
  EXPECT_TRUE(styleWarnings.isEmpty()) << styleWarnings.join('\n').toStdString();
}

TEST_F(ThemeSwitchTest, BigBtnVariantsUseTheBrandColour) {
  applyTheme(AppTheme::lightTheme(), false);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* normal = new BigBtn("Log in", {}, QSize(240, 54));
  auto* light = new BigBtn("Join as a Business", {}, QSize(240, 54), true);
  layout->addWidget(normal);
  layout->addWidget(light);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // Sample inside the rounded body, away from the label.
  const QPoint body(40, 8);
  // rgb() reports full opacity on both sides, so just red, green and blue are compared.
  EXPECT_EQ(normal->grab().toImage().pixelColor(body).rgb(), QColor::fromRgba(0xFF623E85).rgb());
  EXPECT_EQ(light->grab().toImage().pixelColor(body).rgb(), QColor(Qt::white).rgb());
  EXPECT_EQ(normal->font().pixelSize(), 20);
  EXPECT_EQ(normal->font().weight(), QFont::DemiBold);
  EXPECT_TRUE(light->isLight());
}

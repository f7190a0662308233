/*
 * Generates the application's style sheet by filling the colour tokens of one shared template. The
 * scheme first becomes a table from token name to colour text, then buildStyleSheet walks the
 * template once, copying the plain text and putting a colour in place of each token. Differences
 * between the themes live in the table, so a rule in the template applies to both. A new token
 * needs an entry in the table under exactly the same name.
 */
#include "app_ui/theme/app_theme.h"
#include "app_ui/theme/theme_app_colors.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// The #rrggbb form carries no alpha, so translucent colours are written as rgba with an alpha from
// 0 to 255. The dark card background, for example, becomes rgba(173, 216, 230, 38).
QString css(const QColor& color) {
  if (color.alpha() == 255) return color.name(QColor::HexRgb);
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(color.alpha());
}

// Takes the colour by value, so the scheme's own colour keeps its alpha. The light theme's hover
// colour, the brand at 0.08, comes out as rgba(98, 62, 133, 20).
QColor withAlpha(QColor color, double alpha) {
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

// One template for both themes: every {name} is replaced by the scheme's colour of that name.
constexpr char kTemplate[] = R"(
QToolTip { background: {onSurface}; color: {surface}; border: none; padding: 4px 8px; border-radius: 4px; }

*[surfaceRole="page"] { background: {scaffold}; }
*[surfaceRole="card"] { background: {cardBg}; border-radius: 12px; }
*[surfaceRole="desktop"] { background: {desktopBg}; }
*[surfaceRole="settingsList"] { background: {settingsListBg}; }
*[surfaceRole="switchBusiness"] { background: {switchBusinessBg}; }
QLabel[textRole="grey"] { color: {greytext}; }
QLabel[textRole="muted"] { color: {muted}; }
QLabel[textRole="brand"] { color: {brandText}; }
QLabel[textRole="error"] { color: {error}; }

#DialogSurface { background: {dialogSurface}; border-radius: 10px; }
#Toast { background: #000000; border-radius: 8px; }
#Toast QLabel { color: #ffffff; font-size: 16px; }

QLineEdit#UITextFormFieldInput {
  background: transparent; color: {onSurface};
  border: 1px solid {fieldBorder}; border-radius: 5px;
  selection-background-color: {primary}; selection-color: #ffffff;
}
QLineEdit#UITextFormFieldInput:focus { border: 2px solid {focus}; }
QLineEdit#UITextFormFieldInput[invalid="true"] { border: 1px solid {error}; }
QLineEdit#UITextFormFieldInput[invalid="true"]:focus { border: 2px solid {error}; }
QLabel#UITextFormFieldError { color: {error}; font-size: 12px; }

QPushButton[textButton="true"] { background: transparent; border: none; color: {brandText};
  padding: 8px 12px; font-size: 14px; font-weight: 500; border-radius: 18px; }
QPushButton[textButton="true"]:hover { background: {textButtonHover}; }
QPushButton[textButton="true"]:disabled { color: {muted}; }

QTabBar::tab { color: {tabIdle}; background: transparent; padding: 10px 16px; border: none;
  border-bottom: 2px solid transparent; }
QTabBar::tab:selected { color: {tabLabel}; border-bottom: 2px solid {tabIndicator}; }

#NavigationBar { background: {navigationBackground}; }
#NavigationBar QToolButton { color: {onSurface}; background: transparent; border: none; border-radius: 16px; padding: 4px 12px; }
#NavigationBar QToolButton:checked { background: {navigationIndicatorSoft}; color: {navigationSelected}; }
)";

// The keys are the names between braces in the template, and they are case sensitive. Where the
// light theme uses the primary colour for focus borders, link text and hover, the dark one uses
// the secondary.
QHash<QString, QString> tokens(const ColorScheme& c) {
  const bool dark = c.dark;
  return {
      {"onBackground", css(c.onBackground)},
      {"onSurface", css(c.onSurface)},
      {"surface", css(c.surface)},
      // Raised surfaces read lighter than the page in the dark theme.
      {"dialogSurface", css(dark ? QColor::fromRgba(0xFF231F28) : c.surface)},
      {"scaffold", css(c.scaffoldBackground)},
      {"primary", css(c.primary)},
      {"error", css(c.error)},
      {"focus", css(dark ? c.secondary : c.primary)},
      {"fieldBorder", css(QColor::fromRgba(AppColors::fieldBorder))},
      {"muted", css(c.mutedText)},
      {"cardBg", css(ThemeAppColors::cardBg(dark))},
      {"desktopBg", css(ThemeAppColors::desktopBg(dark))},
      {"settingsListBg", css(ThemeAppColors::settingsListBg(dark))},
      {"switchBusinessBg", css(ThemeAppColors::switchBusinessBg(dark))},
      {"greytext", css(ThemeAppColors::greytext(dark))},
      {"brandText", css(dark ? c.secondary : c.primary)},
      {"tabIdle", css(c.mutedText)},
      {"textButtonHover", css(withAlpha(dark ? c.secondary : c.primary, 0.08))},
      {"tabLabel", css(c.tabLabel)},
      {"tabIndicator", css(c.tabIndicator)},
      {"navigationBackground", css(c.navigationBackground)},
      {"navigationIndicatorSoft", css(withAlpha(c.navigationIndicator, dark ? 0.35 : 0.16))},
      {"navigationSelected", css(dark ? c.secondary : c.navigationIndicator)},
  };
}

}  // namespace

QString buildStyleSheet(const ColorScheme& colors) {
  const auto values = tokens(colors);
  // Only letters directly between two braces count as a token. The braces of a rule are followed
  // by a space or a line break, so in "{ background: {scaffold}; }" just {scaffold} matches. A
  // name with a digit, hyphen or underscore would not match and would stay in the sheet as it is.
  static const QRegularExpression token(QStringLiteral("\\{([A-Za-z]+)\\}"));
  QString sheet = QString::fromLatin1(kTemplate);
  QString out;
  out.reserve(sheet.size());
  // End of the last token handled, as an offset into sheet. The result grows in out while sheet
  // stays unchanged, which keeps the match offsets valid.
  qsizetype last = 0;
  for (auto it = token.globalMatch(sheet); it.hasNext();) {
    const auto match = it.next();
    // Copies the text between the previous token and this one. For "color: {muted}; }" that is
    // "color: ", then the colour is added, and last moves past the closing brace so that "; }" is
    // copied next.
    out += QStringView(sheet).mid(last, match.capturedStart() - last);
    const auto value = values.find(match.captured(1));
    // An unknown name stops a build with assertions enabled. With them disabled it is replaced by
    // nothing, which leaves that declaration without a colour.
    Q_ASSERT_X(value != values.end(), "buildStyleSheet", "unknown colour token");
    out += value != values.end() ? *value : QString();
    last = match.capturedEnd();
  }
  // The text after the last token, including the brace that closes the final rule; without it the
  // sheet would end in the middle of a rule.
  out += QStringView(sheet).mid(last);
  return out;
}

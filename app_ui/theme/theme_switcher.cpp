#include "app_ui/theme/theme_switcher.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QStyle>
#include <QStyleFactory>

namespace {

constexpr char kFadeName[] = "ThemeFadeOverlay";

// A still picture of the window in its old colours, laid over it and faded out.
void fadeFromPicture(QWidget* window, const QPixmap& picture) {
  for (auto* old : window->findChildren<QLabel*>(kFadeName, Qt::FindDirectChildrenOnly)) old->deleteLater();
  auto* overlay = new QLabel(window);
  overlay->setObjectName(kFadeName);
  overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
  overlay->setPixmap(picture);
  overlay->setGeometry(window->rect());
  auto* effect = new QGraphicsOpacityEffect(overlay);
  effect->setOpacity(1.0);
  overlay->setGraphicsEffect(effect);
  overlay->show();
  overlay->raise();
  auto* fade = new QPropertyAnimation(effect, "opacity", overlay);
  fade->setDuration(ThemeSwitcher::changeDurationMs);
  fade->setStartValue(1.0);
  fade->setEndValue(0.0);
  QObject::connect(fade, &QPropertyAnimation::finished, overlay, &QObject::deleteLater);
  fade->start();
}

// Roboto (from the distribution's fonts) at the body size of the design, where it is installed.
void applyAppFont() {
  static bool done = false;
  if (done) return;
  done = true;
  if (!QFontDatabase::families().contains(QStringLiteral("Roboto"))) return;
  QFont font(QStringLiteral("Roboto"));
  font.setPixelSize(14);
  QApplication::setFont(font);
}

}  // namespace

ThemeSwitcher& ThemeSwitcher::instance() {
  static ThemeSwitcher switcher;
  return switcher;
}

void ThemeSwitcher::apply(const ThemeData& theme, bool animated) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return;
  // Fusion draws every control from the palette, so both themes look the same on every desktop.
  if (app->style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
    app->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  applyAppFont();

  QList<QPair<QWidget*, QPixmap>> pictures;
  if (animated) {
    for (auto* window : QApplication::topLevelWidgets()) {
      if (window->isVisible() && !window->isMinimized() && window->windowType() != Qt::Popup && !window->size().isEmpty())
        pictures.append({window, window->grab()});
    }
  }
  current_ = &theme;
  QApplication::setPalette(theme.palette);
  app->setStyleSheet(theme.styleSheet);
  for (const auto& [window, picture] : pictures) fadeFromPicture(window, picture);
  emit themeChanged(theme.isDark());
}

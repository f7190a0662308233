#include "app/app_root.h"

#include "app/modules/app/service/mixpanel_notifier.h"
#include "app/modules/settings/service/settings_service.h"
#include "app_ui/theme/app_theme.h"
#include "app_ui/theme/theme_switcher.h"
#include "platform/provider.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>

App::App(ProviderContainer& container, QWidget* parent) : QMainWindow(parent), m_container(container) {
  setObjectName(QStringLiteral("App"));
  setWindowTitle(QStringLiteral("Selvarinex Business"));
  setMinimumSize(360, 560);
  resize(1280, 800);
  setLocale(QLocale(QLocale::English, QLocale::UnitedStates));

  // The theme is applied before anything is built: controls read their colours from it.
  const auto settings = m_container.read(settingsServiceProvider);
  applyTheme(AppTheme::of(settings->state().themeMode == ThemeMode::dark), false);
  m_container.watch(settingsServiceProvider, this, [this] { followThemeMode(); });
  // Watching the analytics service creates it at start, as the session service expects.
  m_container.watch(mixpanelServiceProvider, this, [] {});

  auto* empty = new QWidget(this);
  empty->setObjectName(QStringLiteral("EmptyContent"));
  setContent(empty);
}

void App::setContent(QWidget* content) {
  if (m_content == content) return;
  if (m_content) {
    m_content->removeEventFilter(this);
    m_content->deleteLater();
  }
  m_content = content;
  setCentralWidget(content);  // takes ownership
  if (content && !m_painted) content->installEventFilter(this);
}

void App::followThemeMode() {
  const auto settings = m_container.read(settingsServiceProvider);
  applyTheme(AppTheme::of(settings->state().themeMode == ThemeMode::dark), true);
}

bool App::eventFilter(QObject* watched, QEvent* event) {
  if (!m_painted && event->type() == QEvent::Paint && watched == m_content) {
    m_painted = true;
    watched->removeEventFilter(this);
    // Let the paint finish and reach the screen before anyone acts on it.
    QMetaObject::invokeMethod(this, &App::firstFramePainted, Qt::QueuedConnection);
  }
  return QMainWindow::eventFilter(watched, event);
}

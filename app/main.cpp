// Start-up: the store is opened before anything is shown, then the root window runs inside the
// process-wide service registry.
#include "app/app_root.h"
#include "app/modules/local_storage/storage.h"
#include "app/router/app_router_host.h"
#include "app/screenshot_mode.h"
#include "app/startup_failure.h"
#include "app_ui/src/sreens/dashboard_ui/ui_main_dashboard.h"
#include "platform/provider.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <cstdio>
#include <cstring>

namespace {
bool hasFlag(int argc, char** argv, const char* flag) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], flag) == 0) return true;
  return false;
}

// True when `widget` is the figures' area of a dashboard (or inside it) and the figures have arrived.
bool paintsArrivedFigures(const QWidget* widget) {
  bool inFigures = false;
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const QString name = w->objectName();
    if (name == QLatin1String("SummaryCards") || name == QLatin1String("FiguresCarousel")) inFigures = true;
    if (const auto* dashboard = qobject_cast<const UIMainDashboard*>(w))
      return inFigures && dashboard->inputs().analytics.has_value();
  }
  return false;
}

// For the start-up bench (--exit-after-dashboard-figures): quits once the dashboard has painted the
// sales figures, not their loading state, the moment a signed-in user sees what they came for.
class DashboardFiguresProbe : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        paintsArrivedFigures(static_cast<QWidget*>(watched))) {
      done_ = true;
      // Let the rest of the frame be painted and flushed first.
      QMetaObject::invokeMethod(qApp, [] { QApplication::exit(0); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("selvarinex"));
  QApplication::setOrganizationName(QStringLiteral("Selvarinex"));
  QApplication::setApplicationDisplayName(QStringLiteral("Selvarinex Business"));
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

  try {
    QCoro::waitFor(LocalStorage::instance().initialize());
  } catch (const StoreUnavailable& unavailable) {
    return reportStoreUnavailable(unavailable);
  }

  ProviderContainer& container = ProviderContainer::instance();
  QString screenshotError;
  const auto screenshot = screenshotOptionsFrom(QApplication::arguments(), &screenshotError);
  if (!screenshotError.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(screenshotError));
    return 2;
  }
  if (screenshot) prepareScreenshot(container);

  App root(container);
  root.setContent(new AppRouterHost(container));
  if (hasFlag(argc, argv, "--exit-after-first-frame")) {
    QObject::connect(&root, &App::firstFramePainted, &application, [] { QApplication::exit(0); });
  }
  if (hasFlag(argc, argv, "--exit-after-dashboard-figures")) application.installEventFilter(new DashboardFiguresProbe(&application));
  if (screenshot) takeScreenshot(root, container, *screenshot);
  root.show();
  return application.exec();
}

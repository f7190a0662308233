// Start-up: the store is opened before anything is shown, then the root window runs inside the
// process-wide service registry.
#include "app/app_root.h"
#include "app/dashboard_figures_probe.h"
#include "app/modules/local_storage/storage.h"
#include "app/router/app_router_host.h"
#include "app/screenshot_mode.h"
#include "app/startup_failure.h"
#include "platform/allocator_tuning.h"
#include "platform/provider.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <cstdio>
#include <cstring>

namespace {
// Compares whole arguments, so "--flag=1" does not match "--flag"; argv[0], the program itself, is
// skipped.
bool hasFlag(int argc, char** argv, const char* flag) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], flag) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  platform::keepFreedMemoryForReuse();
  platform::startUpOnLargePages();
  // Takes argc by reference and removes Qt's own options from it, so hasFlag() below sees what is
  // left.
  QApplication application(argc, argv);
  // Qt builds its standard cache and data folders from these names, so they are set before
  // anything asks for a path.
  QApplication::setApplicationName(QStringLiteral("selvarinex"));
  QApplication::setOrganizationName(QStringLiteral("Selvarinex"));
  QApplication::setApplicationDisplayName(QStringLiteral("Selvarinex Business"));
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

  try {
    // Runs an event loop until the task ends and rethrows its exception here, which is how
    // StoreUnavailable reaches the catch.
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
  // Comes before the window, whose constructor already reads services from the container.
  if (screenshot) prepareScreenshot(container);

  // Declared after the QApplication, so it is destroyed before it on return; widgets must not
  // outlive the application object.
  App root(container);
  // Built inside the window: under the application style sheet, a tree put into its parent afterwards
  // is styled over again.
  root.setContent(new AppRouterHost(container, &root));
  // The signal comes once, so it is connected before the window is shown.
  QObject::connect(&root, &App::firstFramePainted, &application, [] { platform::endStartUpOnLargePages(); });
  if (hasFlag(argc, argv, "--exit-after-first-frame")) {
    // Slots run in the order they were connected, so the large-page phase ends before this exit.
    QObject::connect(&root, &App::firstFramePainted, &application, [] { QApplication::exit(0); });
  }
  if (hasFlag(argc, argv, "--exit-after-dashboard-figures")) quitOnceDashboardFiguresPainted(application);
  if (screenshot) takeScreenshot(root, container, *screenshot);
  root.show();
  return application.exec();
}

#include "app/dashboard_figures_probe.h"

#include "app_ui/src/sreens/dashboard_ui/ui_main_dashboard.h"

#include <QApplication>
#include <QEvent>

namespace {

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

void quitOnceDashboardFiguresPainted(QApplication& application) {
  application.installEventFilter(new DashboardFiguresProbe(&application));
}

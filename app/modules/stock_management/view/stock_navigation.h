#pragma once
// Where the stock pages lead, as plain actions so the pages can be driven without a router.

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace platform {
class Router;
}

struct StockNavigation {
  std::function<void()> goBack;                 // back when there is somewhere to go, else "/"
  std::function<void(const QString&)> go;       // replaces the location
  std::function<void(const QString&)> push;     // opens on top

  static StockNavigation of(platform::Router& router);
};

// Runs a stock change under the loading overlay and reports it with a toast (a refusal's reason under
// `failure`, see showFailureToast); `onSuccess` runs after the success toast, `onFailure` after the
// failure toast. The page may be gone by the time the change completes.
void runStockAction(QWidget* page, QCoro::Task<> action, QString success, QString failure,
                    std::function<void()> onSuccess = {}, std::function<void()> onFailure = {});

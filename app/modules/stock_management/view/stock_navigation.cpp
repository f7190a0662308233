#include "app/modules/stock_management/view/stock_navigation.h"

#include "app/modules/app/view/failure_toast.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/shared/placeholder/toast.h"
#include "platform/launch.h"
#include "platform/router/router.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

StockNavigation StockNavigation::of(platform::Router& router) {
  QPointer<platform::Router> guarded(&router);
  return {
      [guarded] {
        if (!guarded) return;
        if (guarded->canPop()) guarded->pop();
        else guarded->go(QStringLiteral("/"));
      },
      [guarded](const QString& location) { if (guarded) guarded->go(location); },
      [guarded](const QString& location) { if (guarded) guarded->push(location); },
  };
}

namespace {
QCoro::Task<> reported(QPointer<QWidget> page, QCoro::Task<> action, QString success, QString failure,
                       std::function<void()> onSuccess, std::function<void()> onFailure) {
  std::exception_ptr failed;
  try {
    co_await std::move(action);
  } catch (...) {
    failed = std::current_exception();
  }
  if (!page) co_return;
  closeLoading(page);
  if (failed) {
    showFailureToast(page, failure, failed);
    if (onFailure) onFailure();
    co_return;
  }
  showToast(page, success);
  if (onSuccess) onSuccess();
}
}  // namespace

void runStockAction(QWidget* page, QCoro::Task<> action, QString success, QString failure,
                    std::function<void()> onSuccess, std::function<void()> onFailure) {
  loading(page);
  platform::launch(reported(QPointer<QWidget>(page), std::move(action), std::move(success), std::move(failure),
                            std::move(onSuccess), std::move(onFailure)),
                   "stock action");
}

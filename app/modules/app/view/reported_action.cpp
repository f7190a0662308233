/*
 * Puts the overlay up, waits for the action in a launched coroutine, then takes the overlay down
 * and reports the outcome.
 */
#include "app/modules/app/view/reported_action.h"

#include "app/modules/app/view/failure_toast.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/shared/placeholder/toast.h"
#include "platform/launch.h"

#include <QPointer>

namespace {
// Parameters are taken by value because the coroutine can outlive its caller's variables.
QCoro::Task<> reported(QPointer<QWidget> page, QCoro::Task<> action, QString success, QString failure,
                       std::function<void()> onSuccess, std::function<void()> onFailure) {
  std::exception_ptr failed;
  try {
    co_await std::move(action);
  } catch (...) {
    // Kept rather than handled here, so both outcomes pass the same page check and closeLoading().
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

void runReportedAction(QWidget* page, QCoro::Task<> action, QString success, QString failure,
                    std::function<void()> onSuccess, std::function<void()> onFailure) {
  // Must precede the launch: an action already finished would otherwise close the overlay before
  // it was shown.
  loading(page);
  platform::launch(reported(QPointer<QWidget>(page), std::move(action), std::move(success), std::move(failure),
                            std::move(onSuccess), std::move(onFailure)),
                   "reported action");
}

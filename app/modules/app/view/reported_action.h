#pragma once
// A change made under the loading overlay and reported with a toast.

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

// Runs `action` under the loading overlay and reports it with a toast (a refusal's reason under
// `failure`, see showFailureToast); `onSuccess` runs after the success toast, `onFailure` after the
// failure toast. The page may be gone by the time the change completes: then nothing is shown or run.
void runReportedAction(QWidget* page, QCoro::Task<> action, QString success, QString failure,
                       std::function<void()> onSuccess = {}, std::function<void()> onFailure = {});

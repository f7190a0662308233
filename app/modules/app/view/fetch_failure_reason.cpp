/*
 * Rebuilds the label from the given text each time, so the reason of an earlier failure neither
 * stays nor piles up.
 */
#include "app/modules/app/view/fetch_failure_reason.h"

#include "app/modules/app/view/failure_toast.h"

#include <QLabel>
#include <QWidget>

void explainFetchFailure(QWidget* box, const QString& text, std::exception_ptr failure) {
  auto* label = box->findChild<QLabel*>(QStringLiteral("FetchFailedText"));
  if (!label) return;
  const std::optional<QString> reason = refusalReason(failure);
  label->setText(reason ? text + QLatin1Char('\n') + *reason : text);
}

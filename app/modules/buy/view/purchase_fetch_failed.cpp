/*
 * Builds the box shown for a failed load and later adds the reason to it; both functions find the
 * same label by its object name, "FetchFailedText", so callers only need to keep the plain widget.
 */
#include "app/modules/buy/view/purchase_fetch_failed.h"

#include "app/modules/app/view/failure_toast.h"
#include "app_ui/src/sreens/stock_ui/fetch_failed_box.h"

#include <QLabel>
#include <QWidget>

QWidget* purchaseFetchFailedBox(const QString& text, std::function<void()> onRetry, const QString& retryName,
                                QWidget* parent) {
  QWidget* box = fetchFailedBox(text, std::move(onRetry), retryName, parent);
  if (auto* label = box->findChild<QLabel*>(QStringLiteral("FetchFailedText"))) {
    label->setTextFormat(Qt::PlainText);  // the reason is the backend's text
    label->setWordWrap(true);
  }
  return box;
}

void explainFetchFailure(QWidget* box, const QString& text, std::exception_ptr failure) {
  auto* label = box->findChild<QLabel*>(QStringLiteral("FetchFailedText"));
  if (!label) return;
  // Without a reason the plain text is set again, so one from an earlier failure does not linger.
  const std::optional<QString> reason = refusalReason(failure);
  label->setText(reason ? text + QLatin1Char('\n') + *reason : text);
}

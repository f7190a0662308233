/*
 * Builds a self-contained error panel, with the text and its button kept in the vertical middle by
 * equal stretches above and below.
 */
#include "app_ui/src/shared/placeholder/fetch_failed_box.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QWidget* fetchFailedBox(const QString& text, std::function<void()> onRetry, const QString& retryName,
                        QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("FetchFailed"));
  auto* column = new QVBoxLayout(box);
  column->addStretch(1);
  auto* label = new QLabel(text, box);
  label->setObjectName(QStringLiteral("FetchFailedText"));
  label->setAlignment(Qt::AlignCenter);
  label->setTextFormat(Qt::PlainText);  // a reason added under the text is the backend's
  label->setWordWrap(true);
  auto* retry = new QPushButton(QStringLiteral("Retry"), box);
  retry->setObjectName(retryName);
  // With the box as context, the connection and the stored action go when the box is deleted.
  QObject::connect(retry, &QPushButton::clicked, box, [onRetry = std::move(onRetry)] {
    // An empty function is allowed; the button then does nothing.
    if (onRetry) onRetry();
  });
  column->addWidget(label);
  column->addWidget(retry, 0, Qt::AlignCenter);
  column->addStretch(1);
  return box;
}

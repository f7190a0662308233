#pragma once
// What a buying page shows when a list it needs failed to load, instead of a spinner that would never
// stop: the page's text, the backend's reason when it gave one, and "Retry".

#include <QString>

#include <exception>
#include <functional>

class QWidget;

// `text` above "Retry" (object name `retryName`), which runs `onRetry`.
QWidget* purchaseFetchFailedBox(const QString& text, std::function<void()> onRetry, const QString& retryName,
                                QWidget* parent);
// Shows `failure`'s reason under the box's text.
void explainFetchFailure(QWidget* box, const QString& text, std::exception_ptr failure);

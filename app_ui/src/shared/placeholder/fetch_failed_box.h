#pragma once
// What a page shows when its first fetch failed, instead of a spinner that would never
// stop: a short text and a "Retry" button that fetches again.

#include <QString>

#include <functional>

class QWidget;

// `text` ("Unable to load stock") centred above "Retry" (object name `retryName`), which runs `onRetry`.
QWidget* fetchFailedBox(const QString& text, std::function<void()> onRetry, const QString& retryName,
                        QWidget* parent = nullptr);

#pragma once
// A short message in a floating bar at the bottom of the window.
#include <QString>

class QWidget;

inline constexpr int kToastDurationMs = 4000;

// Shows `text` over the context's window; a newer toast replaces the one on screen.
// Returns the bar (object name "Toast"), which removes itself after `durationMs`.
QWidget* showToast(QWidget* context, const QString& text, int durationMs = kToastDurationMs);

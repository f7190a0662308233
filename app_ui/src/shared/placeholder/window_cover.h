#pragma once
// Helpers for widgets laid over a whole window (overlays, in-window dialogs, toasts).
#include <QWidget>
#include <functional>

// The window a context widget belongs to; without a context, the active (or first visible) window.
QWidget* contextWindow(QWidget* context);

// Parents `widget` to `window`, lays it over the window's whole area, and keeps it there as the
// window resizes. `layout` runs after each resize instead of the default full-area geometry.
void coverWindow(QWidget* widget, QWidget* window, std::function<void()> layout = {});

// True when `focus` lies inside `root` (or is `root`).
bool focusInside(const QWidget* root, const QWidget* focus);

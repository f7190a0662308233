#pragma once
// The fade-in used by page transitions.

class QWidget;

namespace platform {

// Fades `widget` in from transparent over `milliseconds` (in-out circular curve); the effect is
// removed when done, so it never stays on a page.
void fadeIn(QWidget* widget, int milliseconds = 300);

// True while `widget` is fading in.
bool isFadingIn(const QWidget* widget);

}  // namespace platform

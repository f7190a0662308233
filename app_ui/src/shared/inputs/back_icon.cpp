/*
 * Flat 40×40 tool buttons whose icon is painted by a drawing function in the palette's text
 * colour. The base class draws the icon on construction and again on each palette change, while
 * the back and close buttons only supply the function and an object name.
 */
#include "app_ui/src/shared/inputs/back_icon.h"

#include "app_ui/gen/ui_icons.h"

#include <QEvent>

ThemedIconButton::ThemedIconButton(Draw draw, std::function<void()> onPressed, QWidget* parent)
    : QToolButton(parent), draw_(draw) {
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  setIconSize(QSize(24, 24));
  setFixedSize(40, 40);
  refreshIcon();
  if (onPressed) connect(this, &QToolButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
}

void ThemedIconButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) refreshIcon();
  QToolButton::changeEvent(event);
}

// The colour is baked into the pixmap, so a new palette shows only after drawing it again.
void ThemedIconButton::refreshIcon() { setIcon(QIcon(draw_(palette().color(QPalette::WindowText), 24, 0))); }

BackIconButton::BackIconButton(std::function<void()> onPressed, QWidget* parent)
    : ThemedIconButton(UiIcons::back, std::move(onPressed), parent) {
  setObjectName("BackIcon");
}

CloseIconButton::CloseIconButton(std::function<void()> onPressed, QWidget* parent)
    : ThemedIconButton(UiIcons::close, std::move(onPressed), parent) {
  setObjectName("CloseIcon");
}

#include "app_ui/src/shared/inputs/back_icon.h"

#include "app_ui/gen/ui_icons.h"

#include <QEvent>

BackIconButton::BackIconButton(std::function<void()> onPressed, QWidget* parent) : QToolButton(parent) {
  setObjectName("BackIcon");
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  setIconSize(QSize(24, 24));
  setFixedSize(40, 40);
  refreshIcon();
  if (onPressed) connect(this, &QToolButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
}

void BackIconButton::changeEvent(QEvent* event) {
  // The arrow takes the text colour, so it follows theme switches.
  if (event->type() == QEvent::PaletteChange) refreshIcon();
  QToolButton::changeEvent(event);
}

void BackIconButton::refreshIcon() { setIcon(QIcon(UiIcons::back(palette().color(QPalette::WindowText), 24))); }

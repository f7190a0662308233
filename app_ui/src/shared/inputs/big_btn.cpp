#include "app_ui/src/shared/inputs/big_btn.h"

#include <QStyle>

BigBtn::BigBtn(const QString& text, std::function<void()> onPressed, std::optional<QSize> fixedSize, bool light,
               QWidget* parent)
    : QPushButton(text, parent) {
  setObjectName("BigBtn");
  setCursor(Qt::PointingHandCursor);
  setAutoDefault(false);
  setLight(light);
  if (fixedSize) setFixedSize(*fixedSize);
  if (onPressed) connect(this, &QPushButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
}

void BigBtn::setLight(bool light) {
  light_ = light;
  // The style sheet reads the property at polish time.
  style()->unpolish(this);
  style()->polish(this);
  update();
}

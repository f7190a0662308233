/*
 * Returns the style sheet of a chip button for its chosen or plain state. Both have the same
 * border width and padding, so toggling a chip does not change its size.
 */
#include "app_ui/src/shared/lists/chip_style.h"

#include "app_ui/theme/color_scheme.h"

#include <QColor>

QString chipStyle(bool chosen) {
  const QString cyan = QColor::fromRgba(AppColors::accent).name();
  return chosen ? QStringLiteral("QPushButton { background: %1; border: 1px solid %1; border-radius: 14px;"
                                 " padding: 4px 12px; color: white; }")
                      .arg(cyan)
                : QStringLiteral("QPushButton { background: transparent; border: 1px solid grey; border-radius: 14px;"
                                 " padding: 4px 12px; }");
}

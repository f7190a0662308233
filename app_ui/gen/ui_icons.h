#pragma once
// Small line icons of the shared controls, tinted to any colour.
#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace UiIcons {
// The eye of the password field: open, or crossed out.
QPixmap eye(bool crossed, const QColor& color, int size, qreal devicePixelRatio = 0);
// The rounded close cross of full-window dialogs.
QPixmap close(const QColor& color, int size, qreal devicePixelRatio = 0);
// The rounded back arrow of title bars.
QPixmap back(const QColor& color, int size, qreal devicePixelRatio = 0);
}  // namespace UiIcons

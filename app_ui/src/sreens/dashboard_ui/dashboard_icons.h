#pragma once
// Line icons of the dashboard, drawn in any colour.
#include <QColor>
#include <QIcon>

namespace DashboardIcons {
// An outlined bell: the notifications button.
QIcon bell(const QColor& color, int size = 24);
// A circular arrow: fetch the figures again.
QIcon refresh(const QColor& color, int size = 24);
}  // namespace DashboardIcons

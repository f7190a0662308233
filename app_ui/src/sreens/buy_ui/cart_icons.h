#pragma once
// The small line icons of the purchase cart screens (cart, delete, delivery slots), tinted to any colour.

#include <QColor>
#include <QIcon>

namespace CartIcons {
// A shopping cart; `filled` paints the basket solid.
QIcon cart(const QColor& color, bool filled = false);
QIcon minus(const QColor& color);
QIcon plus(const QColor& color);
// A rubbish bin.
QIcon remove(const QColor& color);
QIcon cloud(const QColor& color);
QIcon sun(const QColor& color);
}  // namespace CartIcons

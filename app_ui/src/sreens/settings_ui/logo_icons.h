#pragma once
// The line icons of the business logo area, tinted to any colour.

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace LogoIcons {
// A camera with a plus: adds or replaces the logo.
QIcon addPhoto(const QColor& color);
// A circle with an exclamation mark: the logo could not be loaded.
QPixmap errorOutline(const QColor& color, int size);
}  // namespace LogoIcons

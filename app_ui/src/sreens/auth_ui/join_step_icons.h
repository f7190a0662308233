#pragma once
// The line icons of the registration stepper, tinted to any colour.
#include <QColor>
#include <QPixmap>

namespace JoinStepIcons {
// 0: a person in a location bubble (type), 1: a contact page, 2: a business building, 3: a password mark.
QPixmap icon(int step, const QColor& color, int size);
}  // namespace JoinStepIcons

#include "app_ui/theme/style_selectors.h"

#include <QStyle>
#include <QWidget>

void setStyleProperty(QWidget* widget, const char* name, const QVariant& value) {
  if (widget->property(name) == value) return;
  widget->setProperty(name, value);
  // Backgrounds of plain widgets are painted from the style sheet only with this attribute.
  if (qstrcmp(name, StyleSelectors::surfaceRole) == 0) widget->setAttribute(Qt::WA_StyledBackground, true);
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}

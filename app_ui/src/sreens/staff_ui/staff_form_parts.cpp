/*
 * Builds labels, captioned inputs and the scrolling page column for the staff forms. A caller
 * takes the column from staffScrollColumn first, then fills it from top to bottom. Labels made
 * without a parent get one when they join a page's layout.
 */
#include "app_ui/src/sreens/staff_ui/staff_form_parts.h"

#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/layout/centred_scroll_column.h"
#include "app_ui/theme/style_selectors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

QLabel* staffLabel(const QString& text, int pixelSize, bool bold, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

QLabel* selectAtLeastOneLine(const QString& objectName, QWidget* parent) {
  QLabel* line = staffLabel(QStringLiteral("Select atleast one"), 14, false, parent);
  line->setObjectName(objectName);
  setStyleProperty(line, StyleSelectors::textRole, "error");
  // An explicit hide survives the page being shown, so the line takes no room until setVisible is
  // called.
  line->hide();
  return line;
}

void addLabelledField(QVBoxLayout* column, const QString& caption, UITextFormField* field) {
  column->addSpacing(12);
  column->addWidget(staffLabel(caption, 14, false));
  column->addSpacing(6);
  column->addWidget(field);
}

// `column` must not be null: the layout is written through it.
QScrollArea* staffScrollColumn(const QString& objectName, QVBoxLayout** column, QWidget* parent) {
  const CentredScrollColumn page = centredScrollColumn(objectName, kStaffFormWidth, QMargins(16, 8, 16, 16), parent);
  *column = page.column;
  return page.scroll;
}

#include "app_ui/src/sreens/staff_ui/staff_form_parts.h"

#include "app_ui/src/shared/inputs/ui_text_form_field.h"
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
  line->hide();
  return line;
}

void addLabelledField(QVBoxLayout* column, const QString& caption, UITextFormField* field) {
  column->addSpacing(12);
  column->addWidget(staffLabel(caption, 14, false));
  column->addSpacing(6);
  column->addWidget(field);
}

QScrollArea* staffScrollColumn(const QString& objectName, QVBoxLayout** column, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(objectName);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  auto* centring = new QHBoxLayout(content);
  centring->setContentsMargins(16, 8, 16, 16);
  auto* form = new QWidget(content);
  form->setMaximumWidth(kStaffFormWidth);
  auto* inner = new QVBoxLayout(form);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(0);
  centring->addWidget(form);
  scroll->setWidget(content);
  *column = inner;
  return scroll;
}

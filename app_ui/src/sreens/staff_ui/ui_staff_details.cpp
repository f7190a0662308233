/*
 * Shows one member's data for reading, with delete and edit passed on to the owner's callbacks.
 * The constructor builds the layout once; setInputs then fills it and can be called again with
 * another member or none. inputs_ is the shared state: the texts are set from it, and the button
 * handlers read it at the click, so they act on the member last set. The role chips are rebuilt on
 * each call, in rolesFlow_, which is also where roleChips finds them.
 */
#include "app_ui/src/sreens/staff_ui/ui_staff_details.h"

#include "app_ui/gen/custom_icons.h"
#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/lists/chip_style.h"
#include "app_ui/src/shared/lists/flow_layout.h"
#include "app_ui/src/sreens/staff_ui/staff_texts.h"
#include "app_ui/theme/style_selectors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

QLabel* value(const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);  // names and e-mails are the user's text
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  setStyleProperty(label, StyleSelectors::textRole, QStringLiteral("grey"));
  return label;
}

// The edit icon before the button's label: a pencil drawn from the font, as no icon font of ours has one.
QIcon pencilIcon(const QColor& color) {
  // Drawn larger than a usual button icon, since QIcon scales a pixmap down but not up.
  QPixmap pixmap(40, 40);
  // A new pixmap's contents are undefined until it is filled.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QFont font = painter.font();
  font.setPixelSize(32);
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("\u270E"));
  return QIcon(pixmap);
}

}  // namespace

UIStaffDetails::UIStaffDetails(UIStaffDetailsInputs inputs, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("UIStaffDetails"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 0);

  auto* back = backIcon([this] {
    if (inputs_.onBack) inputs_.onBack();
  }, this);
  back->setObjectName(QStringLiteral("StaffDetailsBack"));
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("StaffDetailsTitle"));
  // Automatic detection would treat a name that contains markup as rich text.
  title_->setTextFormat(Qt::PlainText);
  QFont titleFont = title_->font();
  titleFont.setPixelSize(18);
  titleFont.setBold(true);
  title_->setFont(titleFont);
  delete_ = new QToolButton(this);
  delete_->setObjectName(QStringLiteral("DeleteStaff"));
  delete_->setText(QStringLiteral("Delete staff"));
  delete_->setToolTip(QStringLiteral("Delete staff"));
  delete_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  delete_->setIcon(CustomIcons::icon(CustomIcons::deleteStaff, QColor(Qt::red), 20));
  delete_->setCursor(Qt::PointingHandCursor);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(8, 0, 8, 0);
  header->addWidget(back);
  header->addWidget(title_, 1);
  header->addWidget(delete_);
  column->addLayout(header);

  auto* body = new QWidget(this);
  auto* fields = new QVBoxLayout(body);
  fields->setContentsMargins(24, 16, 24, 24);
  fields->setSpacing(6);
  fields->addWidget(heading(QStringLiteral("Email"), body));
  fields->addWidget(email_ = value(QStringLiteral("StaffDetailsEmail"), body));
  fields->addSpacing(10);
  fields->addWidget(heading(QStringLiteral("Phone"), body));
  fields->addWidget(phone_ = value(QStringLiteral("StaffDetailsPhone"), body));
  fields->addSpacing(10);
  fields->addWidget(heading(QStringLiteral("Type"), body));
  fields->addWidget(type_ = value(QStringLiteral("StaffDetailsType"), body));
  fields->addSpacing(10);
  fields->addWidget(heading(QStringLiteral("Roles"), body));
  roles_ = new QWidget(body);
  roles_->setObjectName(QStringLiteral("StaffDetailsRoles"));
  rolesFlow_ = new FlowLayout(roles_);
  rolesFlow_->setLineSpacing(8);
  fields->addWidget(roles_);
  fields->addSpacing(24);

  // The label's blanks are the spacing the button has always had around its text.
  edit_ = new QPushButton(QStringLiteral("    Edit Staff      "), body);
  edit_->setObjectName(QStringLiteral("EditStaffButton"));
  edit_->setIcon(pencilIcon(edit_->palette().color(QPalette::ButtonText)));
  edit_->setCursor(Qt::PointingHandCursor);
  edit_->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid grey; border-radius: 6px; padding: 8px 12px; }"));
  auto* editRow = new QHBoxLayout;
  editRow->addWidget(edit_);
  editRow->addStretch();
  fields->addLayout(editRow);
  fields->addStretch();

  auto* scroll = new QScrollArea(this);
  scroll->setWidget(body);
  // Lets the body follow the viewport's width and fill its height, so the last stretch has room to
  // push the fields up.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setAutoFillBackground(false);
  // setWidget turns this on for the widget it is given, so it has to be switched off afterwards
  // for the background behind to show.
  body->setAutoFillBackground(false);
  column->addWidget(scroll, 1);

  // Does nothing without a member or a callback. The member is read at the click, not captured
  // here.
  connect(delete_, &QToolButton::clicked, this, [this] {
    if (inputs_.staff && inputs_.onDelete) inputs_.onDelete(*inputs_.staff);
  });
  connect(edit_, &QPushButton::clicked, this, [this] {
    if (inputs_.staff && inputs_.onEdit) inputs_.onEdit(*inputs_.staff);
  });
  // Comes last, as it writes to the labels, the delete button and the role layout made above.
  setInputs(std::move(inputs));
}

void UIStaffDetails::setInputs(UIStaffDetailsInputs inputs) {
  inputs_ = std::move(inputs);
  // Points into inputs_, so it is taken after the move and holds until inputs_ is assigned again.
  const Staff* member = inputs_.staff ? &*inputs_.staff : nullptr;
  title_->setText(member ? staffFullName(*member) : QString());
  email_->setText(member ? member->email : QString());
  phone_->setText(member ? member->phone : QString());
  type_->setText(member ? member->staffType : QString());
  delete_->setEnabled(member != nullptr);

  // takeAt returns null once the layout is empty, which ends the loop. A layout item does not own
  // its widget, so the chip is deleted as well, or it would stay behind in roles_.
  while (QLayoutItem* item = rolesFlow_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // Comes after the clearing, so having no member also means having no chips.
  if (!member) return;
  const QStringList names = roleNames(member->roles);
  for (const QString& name : names) {
    auto* chip = new QPushButton(name, roles_);
    chip->setObjectName(QStringLiteral("StaffDetailsRole"));
    // A chip gets no click handler here; without a focus policy, Tab passes over it.
    chip->setFocusPolicy(Qt::NoFocus);
    chip->setStyleSheet(chipStyle(false));
    rolesFlow_->addWidget(chip);
  }
}

QList<QPushButton*> UIStaffDetails::roleChips() const {
  QList<QPushButton*> chips;
  // Reads the chips back from the layout, so the result is empty without a member. The pointers
  // hold only until the next setInputs, which deletes the chips.
  for (int i = 0; i < rolesFlow_->count(); ++i)
    if (auto* chip = qobject_cast<QPushButton*>(rolesFlow_->itemAt(i)->widget())) chips.append(chip);
  return chips;
}

/*
 * Builds the page skeleton for an editing form: a header with a back arrow, a scrolling column for
 * rows, and an Update button that stays below the scroll area. The owner fills the column from top
 * to bottom with addLabelled(), addRow() and addGap(), so call order is display order. Clicks go
 * through the stored callbacks, which may be empty or replaced later.
 */
#include "app_ui/src/sreens/settings_ui/edit_account_frame.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/theme/style_selectors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Centres `child` and keeps it at most maxFormWidth wide.
QWidget* centredFormColumn(QWidget* child) {
  // The child has the only non-zero stretch, so it takes the full width until it reaches its
  // maximum; the side spacers share the rest. In an 800 wide window the child gets 500 and each
  // side 150.
  auto* holder = new QWidget;
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(0);
  child->setMaximumWidth(EditAccountFrame::maxFormWidth);
  row->addWidget(child, 1);
  row->addStretch(0);
  return holder;
}

}  // namespace

EditAccountFrame::EditAccountFrame(const QString& title, std::function<void()> onBack, std::function<void()> onUpdate,
                                   QWidget* parent)
    : QWidget(parent), onBack_(std::move(onBack)), onUpdate_(std::move(onUpdate)) {
  setObjectName("EditAccountFrame");
  setStyleProperty(this, StyleSelectors::surfaceRole, QStringLiteral("page"));
  setAttribute(Qt::WA_StyledBackground, true);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);

  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  back_ = backIcon([this] { if (onBack_) onBack_(); }, this);
  back_->setObjectName("EditAccountBack");
  top->addWidget(back_);
  title_ = new QLabel(title, this);
  title_->setObjectName("EditAccountTitle");
  QFont titleFont = title_->font();
  titleFont.setPixelSize(18);
  titleFont.setWeight(QFont::Bold);
  title_->setFont(titleFont);
  title_->setAlignment(Qt::AlignCenter);
  top->addWidget(title_, 1);
  auto* balance = new QWidget(this);  // keeps the title centred on the window
  balance->setFixedSize(back_->sizeHint());
  top->addWidget(balance);
  page->addLayout(top);
  page->addSpacing(16);

  form_ = new QWidget;
  form_->setObjectName("EditAccountForm");
  column_ = new QVBoxLayout(form_);
  // These margins lie inside the 500 limit, so a field is at most 460 wide.
  column_->setContentsMargins(20, 0, 20, 30);
  column_->setSpacing(0);
  // The form sits at the top; the room below it stays empty.
  auto* content = new QWidget;
  content->setObjectName("EditAccountContent");
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  contentColumn->addWidget(centredFormColumn(form_));
  contentColumn->addStretch(1);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("EditAccountScroll");
  scroll_->setFrameShape(QFrame::NoFrame);
  // Lets the content follow the viewport's width, and its height when there is room to spare. The
  // width limit and the stretch under the form depend on this.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidget(content);
  scroll_->viewport()->setAutoFillBackground(false);
  // Must come after setWidget(), which turns this flag on. With it left on, the content would
  // paint over the page's surface colour.
  content->setAutoFillBackground(false);
  page->addWidget(scroll_, 1);

  update_ = new BigBtn(QStringLiteral("Update"), [this] { if (onUpdate_) onUpdate_(); });
  update_->setObjectName("UpdateButton");
  update_->setFixedHeight(updateButtonHeight);
  auto* bottom = new QWidget;
  auto* padding = new QVBoxLayout(bottom);
  padding->setContentsMargins(25, 16, 25, 25);
  padding->addWidget(update_);
  page->addWidget(centredFormColumn(bottom));
}

void EditAccountFrame::addLabelled(const QString& label, QWidget* field) {
  auto* caption = new QLabel(label, form_);
  // The caption's name is derived from the field's, so name the field before adding it:
  // "PhoneField" gives "PhoneFieldLabel".
  caption->setObjectName(field->objectName() + QStringLiteral("Label"));
  column_->addWidget(caption);
  column_->addSpacing(6);
  // The layout gives the field to the form as its parent, so callers can create fields without
  // one.
  column_->addWidget(field);
}

void EditAccountFrame::addRow(QWidget* row) { column_->addWidget(row); }

void EditAccountFrame::addGap(int height) { column_->addSpacing(height); }

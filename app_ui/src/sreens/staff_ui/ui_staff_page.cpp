/*
 * Builds the staff list page once and from then on only feeds it new inputs. The members go into a
 * list model, while the callbacks stay in inputs_, where the click handlers look them up at the
 * moment they fire. New callbacks therefore take effect without reconnecting anything, and a
 * control whose callback is missing does nothing. The constructor passes its own inputs through
 * setInputs too, so the first display and later updates follow the same path.
 */
#include "app_ui/src/sreens/staff_ui/ui_staff_page.h"

#include "app_ui/gen/custom_icons.h"
#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/lists/two_line_row.h"
#include "app_ui/src/sreens/staff_ui/staff_list_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kListMaxWidth = 500;
}

UIStaffPage::UIStaffPage(UIStaffPageInputs inputs, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("UIStaffPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(4);

  auto* back = backIcon([this] {
    if (inputs_.onBack) inputs_.onBack();
  }, this);
  back->setObjectName(QStringLiteral("StaffPageBack"));
  auto* title = new QLabel(QStringLiteral("Staff"), this);
  title->setObjectName(QStringLiteral("StaffPageTitle"));
  QFont font = title->font();
  font.setPixelSize(18);
  font.setBold(true);
  title->setFont(font);
  refresh_ = new QToolButton(this);
  refresh_->setObjectName(QStringLiteral("StaffRefresh"));
  refresh_->setText(QStringLiteral("Refresh"));
  refresh_->setToolTip(QStringLiteral("Refresh (F5)"));
  add_ = new QPushButton(QStringLiteral("ADD STAFF"), this);
  add_->setObjectName(QStringLiteral("AddStaffAction"));
  add_->setFlat(true);
  add_->setCursor(Qt::PointingHandCursor);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(8, 0, 8, 0);
  header->addWidget(back);
  header->addWidget(title, 1);
  header->addWidget(refresh_);
  header->addWidget(add_);
  column->addLayout(header);

  model_ = new StaffListModel(this);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("StaffList"));
  list_->setModel(model_);
  list_->setItemDelegate(new TwoLineRow(CustomIcons::account, list_));
  list_->setUniformItemSizes(true);  // every entry is as tall: a long list lays out at once
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setMouseTracking(true);
  list_->setMaximumWidth(kListMaxWidth);
  list_->viewport()->setAutoFillBackground(false);
  list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  auto* centred = new QHBoxLayout;
  centred->addStretch();
  // The stretches on both sides have factor 0, so the list takes the width first and only what
  // exceeds its 500 pixel maximum goes to the sides: on a page 900 wide, about 200 left and right.
  centred->addWidget(list_, 100);
  centred->addStretch();
  column->addLayout(centred, 1);

  const auto refresh = [this] {
    if (inputs_.onRefresh) inputs_.onRefresh();
  };
  connect(refresh_, &QToolButton::clicked, this, refresh);
  connect(new QShortcut(QKeySequence::Refresh, this), &QShortcut::activated, this, refresh);
  // The button is hidden while adding is disabled; the flag is tested here as well, so a click
  // triggered from code has no effect either.
  connect(add_, &QPushButton::clicked, this, [this] {
    if (!inputs_.addDisabled && inputs_.onAdd) inputs_.onAdd();
  });
  const auto open = [this](const QModelIndex& index) {
    if (inputs_.onOpen && index.isValid()) inputs_.onOpen(index.data(StaffListModel::IdRole).toLongLong());
  };
  connect(list_, &QListView::clicked, this, open);
  // Comes last because setInputs writes to add_ and model_, which must exist by then.
  setInputs(std::move(inputs));
}

void UIStaffPage::setInputs(UIStaffPageInputs inputs) {
  // Takes the list out before inputs_ is replaced, so the page keeps no second list: inputs_.staff
  // stays empty and the model holds the members.
  QList<Staff> staff = std::exchange(inputs.staff, {});
  inputs_ = std::move(inputs);
  add_->setVisible(!inputs_.addDisabled);
  model_->setStaff(std::move(staff));
}

/*
 * Shows the current branch as a button made of three labels and a painted arrow, and lets the user
 * replace it through a dialog. A tap starts chooseBranch, which waits for showBranchSwitch, stores
 * the answer with setBranch and then emits branchChosen. The labels live in a layout inside the
 * button, so the size hints are taken from that layout.
 */
#include "app_ui/src/sreens/staff_ui/branch_chooser_row.h"

#include "app_ui/src/sreens/staff_ui/show_branch_switch.h"
#include "app_ui/src/sreens/staff_ui/staff_form_parts.h"
#include "app_ui/theme/style_selectors.h"
#include "platform/launch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr int kBranchRowArrowRoom = 40;  // on the right, where the down arrow is drawn
}

BranchChooserRow::BranchChooserRow(QWidget* parent) : QPushButton(parent) {
  setObjectName(QStringLiteral("StaffBranchRow"));
  setCursor(Qt::PointingHandCursor);
  setAutoDefault(false);
  setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 8px; }"
                               "QPushButton:hover, QPushButton:focus { background: rgba(128, 128, 128, 0.12); }"));
  auto* lines = new QVBoxLayout(this);
  lines->setContentsMargins(8, 8, kBranchRowArrowRoom, 8);
  lines->setSpacing(2);
  QLabel* caption = staffLabel(QStringLiteral("Branch"), 16, true, this);
  name_ = staffLabel(QString(), 14, false, this);
  name_->setObjectName(QStringLiteral("StaffBranchName"));
  address_ = staffLabel(QString(), 13, false, this);
  address_->setObjectName(QStringLiteral("StaffBranchAddress"));
  setStyleProperty(address_, StyleSelectors::textRole, "grey");
  // The labels cover much of the button; letting mouse events through keeps them from swallowing
  // the tap and the hover.
  for (QLabel* label : {caption, name_, address_}) {
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    lines->addWidget(label);
  }
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setBranch(std::nullopt);
  connect(this, &QPushButton::clicked, this, [this] { platform::launch(chooseBranch(), "branch choice"); });
}

// Does not emit branchChosen, so owners can prefill the row without hearing back. A branch without
// a name shows an empty line, not "No Branch selected". Hiding the address changes the height
// needed, hence updateGeometry.
void BranchChooserRow::setBranch(std::optional<Branch> branch) {
  branch_ = std::move(branch);
  name_->setText(branch_ ? branch_->name.value_or(QString()) : QStringLiteral("No Branch selected"));
  address_->setText(branch_ ? branch_->address.value_or(QString()) : QString());
  address_->setVisible(branch_.has_value());
  updateGeometry();
}

// QPushButton would work out its hint from its own text, which is empty here. With the fixed
// vertical policy the row would then be too low for its labels.
QSize BranchChooserRow::sizeHint() const { return layout()->totalSizeHint(); }

QSize BranchChooserRow::minimumSizeHint() const { return layout()->totalMinimumSize(); }

// The row can be destroyed while the picker is open, so self is checked before members are
// touched. The list is copied at the call; a later setBranches counts from the next tap.
QCoro::Task<> BranchChooserRow::chooseBranch() {
  QPointer<BranchChooserRow> self(this);
  const std::optional<Branch> chosen = co_await showBranchSwitch(branches_, this);
  if (!self || !chosen) co_return;
  setBranch(chosen);
  emit branchChosen();
}

void BranchChooserRow::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  // A chevron pointing down, in the text colour so it follows the theme.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(palette().color(QPalette::WindowText), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  // The middle of the strip kept free by the right margin: in a row 300 wide the arrow is centred
  // at x = 280 and runs from 274 to 286.
  const QPointF centre(width() - kBranchRowArrowRoom / 2.0, height() / 2.0);
  QPainterPath chevron;
  chevron.moveTo(centre + QPointF(-6, -3));
  chevron.lineTo(centre + QPointF(0, 3));
  chevron.lineTo(centre + QPointF(6, -3));
  painter.drawPath(chevron);
}

/*
 * Opens a panel of branches at the bottom of the window and gives back the one tapped, or nothing.
 * showBranchSwitch builds the panel, opens it as a dialog, lets riseFromBottom place and animate
 * it, then waits for the dialog to finish. A tapped entry closes the dialog with its Branch as the
 * answer, and that answer travels through the relay to the waiting coroutine.
 */
#include "app_ui/src/sreens/staff_ui/show_branch_switch.h"

#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/dialog_done_relay.h"
#include "app_ui/src/shared/placeholder/window_cover.h"
#include "app_ui/src/sreens/staff_ui/staff_form_parts.h"
#include "app_ui/theme/style_selectors.h"

#include <QCoroSignal>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace {

constexpr int kBranchPanelWidest = 640;
constexpr int kBranchPanelRiseMs = 200;
constexpr double kBranchPanelTallestShare = 0.7;  // of the window

// The click handler holds its own copy of the branch, so the entry does not depend on the caller's
// list. The answer has to be a Branch exactly, because showBranchSwitch looks for that type.
QPushButton* branchEntry(const Branch& branch, int index, QWidget* parent) {
  auto* entry = new QPushButton(parent);
  entry->setObjectName(QStringLiteral("BranchSwitchEntry%1").arg(index));
  entry->setCursor(Qt::PointingHandCursor);
  entry->setAutoDefault(false);
  entry->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; text-align: left; }"
                                      "QPushButton:hover, QPushButton:focus { background: rgba(128, 128, 128, 0.12); }"));
  auto* lines = new QVBoxLayout(entry);
  lines->setContentsMargins(16, 10, 16, 10);
  lines->setSpacing(2);
  const auto addLine = [&](const QString& text, int pixelSize, const char* role) {
    QLabel* label = staffLabel(text, pixelSize, false, entry);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (role) setStyleProperty(label, StyleSelectors::textRole, role);
    lines->addWidget(label);
  };
  addLine(branch.name.value_or(QString()), 16, nullptr);
  addLine(branch.address.value_or(QString()), 13, "grey");
  // The button does not size itself by the layout inside it, so the height of the two lines is set
  // as its minimum. This must follow both addLine calls.
  entry->setMinimumHeight(lines->sizeHint().height());
  QObject::connect(entry, &QPushButton::clicked, entry, [entry, branch] { closeAdialog(entry, branch); });
  return entry;
}

// The content of the panel: the heading and the grouped entries, scrolling when they are many.
class BranchSwitchPanel : public QWidget {
 public:
  BranchSwitchPanel(const QList<Branch>& branches, int windowHeight) {
    setObjectName(QStringLiteral("BranchSwitchPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel* heading = staffLabel(QStringLiteral("Branches"), 13, true, this);
    heading->setObjectName(QStringLiteral("BranchSwitchHeader"));
    setStyleProperty(heading, StyleSelectors::textRole, "grey");
    heading->setContentsMargins(16, 0, 0, 0);
    column->addWidget(heading);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* group = new QFrame(scroll);
    group->setObjectName(QStringLiteral("BranchSwitchGroup"));
    setStyleProperty(group, StyleSelectors::surfaceRole, "card");
    auto* entries = new QVBoxLayout(group);
    entries->setContentsMargins(0, 4, 0, 4);
    entries->setSpacing(0);
    for (qsizetype i = 0; i < branches.size(); ++i) {
      // Lines go between entries, not above the first: three branches get two lines.
      if (i > 0) {
        auto* rule = new QFrame(group);
        rule->setFrameShape(QFrame::HLine);
        rule->setStyleSheet(QStringLiteral("color: rgba(128, 128, 128, 0.3);"));
        entries->addWidget(rule);
      }
      entries->addWidget(branchEntry(branches[i], int(i), group));
    }
    scroll->setWidget(group);
    // As tall as the entries, up to 70% of the window, after which they scroll. In a window 800
    // high, entries of 300 get 300 and entries of 900 get 560. The hint is right only once the
    // entries are in, and the height is not worked out again if the window is resized.
    scroll->setFixedHeight(std::min(group->sizeHint().height(), int(windowHeight * kBranchPanelTallestShare)));
    column->addWidget(scroll);
  }
};

// Lays the dialog's surface along the bottom edge and slides it up from below.
void riseFromBottom(ADialog* dialog) {
  QFrame* surface = dialog->surface();
  surface->setMaximumWidth(kBranchPanelWidest);
  // The surface keeps its themed colour; only the corners on the window's edge are squared.
  surface->setStyleSheet(QStringLiteral("#%1 { border-bottom-left-radius: 0; border-bottom-right-radius: 0; }")
                             .arg(QString::fromLatin1(StyleSelectors::dialogSurface)));
  if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout())) {
    grid->setContentsMargins(0, 10, 0, 0);
    grid->setAlignment(surface, Qt::AlignBottom);  // full width up to the widest, centred
    // Applies the new margins and alignment at once. Otherwise the y read below would still be the
    // place from before the change.
    grid->activate();
  }
  const int restingY = surface->y();
  // A child of the surface, so closing the dialog during the slide ends the animation with it.
  auto* rise = new QVariantAnimation(surface);
  rise->setStartValue(dialog->height());
  rise->setEndValue(restingY);
  rise->setDuration(kBranchPanelRiseMs);
  rise->setEasingCurve(QEasingCurve::OutCubic);
  QObject::connect(rise, &QVariantAnimation::valueChanged, surface,
                   [surface](const QVariant& y) { surface->move(surface->x(), y.toInt()); });
  // Moved below the bottom edge before the animation starts, so the panel does not flash at its
  // resting place. In a dialog 800 high with the panel resting at 500, it travels from 800 to 500,
  // slowing towards the end.
  surface->move(surface->x(), dialog->height());
  rise->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

// Gives nullopt when there is no window, when no dialog opens, or when the dialog ends without a
// branch. The context is used only before the wait, so it may be destroyed while the panel is
// open; callers must check themselves afterwards.
QCoro::Task<std::optional<Branch>> showBranchSwitch(QList<Branch> branches, QWidget* context) {
  QWidget* window = contextWindow(context);
  if (!window) co_return std::nullopt;
  ADialog* dialog = openAdialog(context, new BranchSwitchPanel(branches, window->height()));
  if (!dialog) co_return std::nullopt;
  riseFromBottom(dialog);
  // Created before the first wait, so the coroutine cannot give up control between opening the
  // dialog and listening for its end.
  DialogDoneRelay relay(dialog);
  co_await qCoro(&relay, &DialogDoneRelay::done);
  // The pointer form of any_cast gives null for an empty answer or one of another type instead of
  // throwing, and that leads to nullopt.
  if (const auto* branch = std::any_cast<Branch>(&relay.answer())) co_return *branch;
  co_return std::nullopt;
}

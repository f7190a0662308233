/*
 * Shows a widget above everything else in its window and hands back the value it was closed with.
 * openAdialog builds and shows the dialog; the two waiting functions add a relay and wait, one in
 * a nested event loop and one by suspending a coroutine. Content ends the wait through
 * closeAdialog, which climbs to the dialog and accepts it with a value, while a tap outside or
 * dismissAllDialogs rejects it and yields an empty one.
 */
#include "app_ui/src/shared/placeholder/a_dialog.h"

#include "app_ui/src/shared/placeholder/dialog_done_relay.h"
#include "app_ui/src/shared/placeholder/window_cover.h"
#include "app_ui/theme/style_selectors.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QCoroSignal>

ADialog::ADialog(QWidget* window, QWidget* child, Layout layout, bool dismissible)
    : QDialog(nullptr), surface_(new QFrame(this)), layout_(layout), dismissible_(dismissible) {
  setObjectName("ADialog");
  // A plain child widget: the dialog lives inside the window like the overlays do.
  setWindowFlags(Qt::Widget);
  setFocusPolicy(Qt::StrongFocus);
  // Gone once closed, with its content: a hidden dialog would keep its models (a search's copy of
  // the whole stock) for as long as the window lives. Whoever listens to finished() reads value()
  // before that, the deletion waits for the event loop.
  connect(this, &QDialog::finished, this, &QObject::deleteLater);

  surface_->setObjectName(StyleSelectors::dialogSurface);
  surface_->setAttribute(Qt::WA_StyledBackground);
  auto* inner = new QVBoxLayout(surface_);
  inner->setContentsMargins(layout == Layout::centred ? QMargins(16, 16, 16, 16) : QMargins());
  // The layout makes the child part of the surface, so it is deleted together with the dialog.
  inner->addWidget(child);

  auto* outer = new QGridLayout(this);
  if (layout == Layout::centred) {
    outer->setContentsMargins(30, 10, 30, 10);
    outer->addWidget(surface_, 0, 0, Qt::AlignCenter);
  } else {
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(surface_, 0, 0);
    setStyleProperty(surface_, StyleSelectors::surfaceRole, "page");
  }
  coverWindow(this, window);
}

void ADialog::closeWith(std::any value) {
  // Stored before accept(), because that emits finished() and the relay reads value() in its slot.
  value_ = std::move(value);
  accept();
}

void ADialog::paintEvent(QPaintEvent*) {
  if (layout_ != Layout::centred) return;
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, 138));  // black at 54 %
}

void ADialog::mousePressEvent(QMouseEvent* event) {
  // Accepted even when nothing closes, so the press does not travel on to the parent widget. In
  // the full-window layout the surface has no margin around it, which leaves no outside to tap.
  event->accept();
  if (dismissible_ && !surface_->geometry().contains(event->position().toPoint())) reject();
}

void ADialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  // Keyboard input goes to the content (or the dialog, for Escape) rather than the page below.
  if (!focusInside(this, QApplication::focusWidget())) {
    // The focus chain is a ring that also runs through the window's other widgets, so each
    // candidate must be tested for being inside. Coming back to the dialog means nothing fitted,
    // and the dialog takes the focus itself.
    QWidget* first = nextInFocusChain();
    while (first && first != this && !(focusInside(this, first) && first->focusPolicy() & Qt::TabFocus && first->isVisibleTo(this)))
      first = first->nextInFocusChain();
    (first && first != this ? first : static_cast<QWidget*>(this))->setFocus(Qt::PopupFocusReason);
  }
}

bool ADialog::focusNextPrevChild(bool next) {
  // Tab cycles through the dialog's own controls only.
  QWidget* current = QApplication::focusWidget();
  QWidget* candidate = current;
  for (int guard = 0; guard < 1000 && candidate; ++guard) {
    candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
    if (candidate == current) break;
    if (candidate != this && focusInside(this, candidate) && candidate->isVisibleTo(this) && candidate->isEnabled() &&
        (candidate->focusPolicy() & Qt::TabFocus)) {
      candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  // True even when no other control was found: false would tell Qt that the focus could not move
  // here.
  return true;
}

void closeAdialog(QWidget* inside, std::any value) {
  // Starts at `inside` itself and stops at the nearest dialog, so a dialog further up stays open.
  // With no dialog above, nothing happens and the value is dropped.
  for (QWidget* w = inside; w; w = w->parentWidget()) {
    if (auto* dialog = qobject_cast<ADialog*>(w)) {
      dialog->closeWith(std::move(value));
      return;
    }
  }
}

void dismissAllDialogs(QWidget* context) {
  QWidget* window = contextWindow(context);
  if (!window) return;
  for (auto* dialog : window->findChildren<ADialog*>(QString(), Qt::FindDirectChildrenOnly))
    if (dialog->isVisible()) dialog->reject();
}

ADialog* openAdialog(QWidget* context, QWidget* child, ADialog::Layout layout) {
  QWidget* window = contextWindow(context);
  if (!window) {
    // The child is taken over in either case: without a window to show it in, it is deleted here,
    // so callers must not use it after a null result.
    delete child;
    return nullptr;
  }
  auto* dialog = new ADialog(window, child, layout);
  dialog->show();
  return dialog;
}

std::any showAdialogAny(QWidget* context, QWidget* child, ADialog::Layout layout) {
  ADialog* dialog = openAdialog(context, child, layout);
  if (!dialog) return {};
  DialogDoneRelay relay(dialog);
  QEventLoop loop;
  QObject::connect(&relay, &DialogDoneRelay::done, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::DialogExec);
  // Read from the relay, not the dialog, which may already be deleted by now.
  return relay.answer();
}

QCoro::Task<std::any> showAdialogAnyAsync(QWidget* context, QWidget* child, ADialog::Layout layout) {
  ADialog* dialog = openAdialog(context, child, layout);
  if (!dialog) co_return std::any{};
  // Lives in the coroutine's frame, so it outlasts the suspension and still holds the answer on
  // resuming.
  DialogDoneRelay relay(dialog);
  co_await qCoro(&relay, &DialogDoneRelay::done);
  co_return relay.answer();
}

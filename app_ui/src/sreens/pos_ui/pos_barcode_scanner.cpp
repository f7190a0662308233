/*
 * Watches the application's key presses through an event filter and feeds their text and time to
 * the rhythm, letting the keys through. When a key starts a run of digits, the focused field's
 * text and cursor are saved before the key reaches it. If Enter then completes a scan, they are
 * put back, that Enter is swallowed and the code is reported.
 */
#include "app_ui/src/sreens/pos_ui/pos_barcode_scanner.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

PosBarcodeScanner::PosBarcodeScanner(QWidget* counter, std::function<void(const QString&)> onScan)
    : QObject(counter), counter_(counter), onScan_(std::move(onScan)) {
  steady_.start();
  qApp->installEventFilter(this);
}

bool PosBarcodeScanner::hears(QObject* watched) const {
  if (!watched->isWidgetType() || !counter_->isVisible()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != counter_->window()) return false;
  // A key nobody takes travels up to the parents; it is heard once, at the widget it was sent to.
  const QWidget* focused = QApplication::focusWidget();
  // Without a focused widget, the keys are heard at the window itself.
  return focused ? widget == focused : widget == widget->window();
}

qint64 PosBarcodeScanner::pressedAt(const QKeyEvent& key) const {
  if (clock_) return clock_();
  return key.timestamp() != 0 ? qint64(key.timestamp()) : steady_.elapsed();
}

void PosBarcodeScanner::rememberField(QWidget* focused) {
  field_ = qobject_cast<QLineEdit*>(focused);
  // A spin box has the focus itself, while its text lives in a line edit inside it.
  if (!field_)
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(focused)) field_ = spin->findChild<QLineEdit*>();
  if (!field_) return;
  fieldText_ = field_->text();
  fieldCursor_ = field_->cursorPosition();
}

void PosBarcodeScanner::undoTyping() {
  if (!field_ || field_->isReadOnly()) return;
  field_->setText(fieldText_);
  field_->setCursorPosition(fieldCursor_);
}

bool PosBarcodeScanner::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !hears(watched)) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const qint64 at = pressedAt(*key);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      const auto code = rhythm_.enter(at);
      if (!code) return false;
      undoTyping();
      field_.clear();
      onScan_(*code);
      return true;  // the scan's Enter is not the widget's
    }
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
      // Must leave before the empty-text test below, which would take the modifier for an
      // interruption and drop the run.
      return false;  // a modifier alone types nothing
    default:
      break;
  }
  if (key->text().isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    rhythm_.interrupt();
  } else if (rhythm_.key(key->text(), at)) {
    rememberField(static_cast<QWidget*>(watched));
  }
  return false;
}

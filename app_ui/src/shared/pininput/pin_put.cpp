/*
 * Turns what happens in a hidden line edit into a painted row of digit boxes. Each change of the
 * edit's text goes to onEdited, which filters it through keepDigits, writes the result back if it
 * differs, stores it through textChangeListener and only then calls the owner's actions. Painting
 * reads the stored text, not the edit, and takes colours from the focus and offsets from one
 * animation shared by the sliding boxes. The flags applying_ and outside_ tell onEdited which
 * changes come from the code rather than the user.
 */
#include "app_ui/src/shared/pininput/pin_put.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kPinPreferredSide = 56;
constexpr int kPinMinGap = 8;
constexpr double kPinSlideFrom = 0.8;  // of the box width, to the right

// Takes the keys and the paste but draws nothing: the boxes behind it show the text.
class PinInvisibleLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void paintEvent(QPaintEvent*) override {}
  // A code is only ever pasted in, never copied or cut out of the row.
  void contextMenuEvent(QContextMenuEvent* event) override {
    QMenu menu(this);
    QAction* paste = menu.addAction(tr("Paste"), this, &QLineEdit::paste);
    paste->setObjectName("PinPutPaste");
    // Looked up each time the menu opens, so the entry is greyed out when the clipboard holds no
    // text at that moment.
    paste->setEnabled(!QApplication::clipboard()->text().isEmpty());
    menu.exec(event->globalPos());
  }
};

}  // namespace

PinPut::PinPut(PinPutOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), edit_(new PinInvisibleLineEdit(this)), slide_(new QVariantAnimation(this)) {
  setObjectName("PinPut");
  // At least one box, because boxSide divides by this count.
  options_.fieldsCount = std::max(1, options_.fieldsCount);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The height is fixed here because boxSide uses height() as one of its limits and sizeHint
  // reports it.
  setFixedHeight(std::max(options_.minBoxSize.height(), kPinPreferredSide));
  setCursor(Qt::IBeamCursor);

  edit_->setObjectName("PinPutInput");
  edit_->setFrame(false);
  edit_->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
  edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
  // Focus lands on the line edit, not on this widget, so the filter is how the row learns that its
  // box decorations must be redrawn.
  edit_->installEventFilter(this);
  setFocusProxy(edit_);

  slide_->setStartValue(0.0);
  slide_->setEndValue(1.0);
  slide_->setDuration(std::max(1, options_.animationMs));
  slide_->setEasingCurve(QEasingCurve::Linear);
  connect(slide_, &QVariantAnimation::valueChanged, this, [this] { update(); });
  connect(slide_, &QVariantAnimation::finished, this, [this] {
    sliding_.clear();
    update();
  });

  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& raw) { onEdited(raw); });
  // The row has no caret of its own: typing always goes after the last character.
  connect(edit_, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
    // A selection is left alone, so that select-all and replace still work. Moving the cursor
    // emits this signal again, but then the position equals the length and the recursion ends.
    if (!edit_->hasSelectedText() && position != edit_->text().size()) edit_->setCursorPosition(int(edit_->text().size()));
  });
}

QString PinPut::text() const { return textControllerValue_; }

void PinPut::setText(const QString& text) {
  // The empty second argument makes an overlong value be cut, not refused: with six boxes
  // "1234567" becomes "123456" even if the row is full now.
  const QString kept = keepDigits(text, QString());
  outside_ = true;
  edit_->setText(kept);
  outside_ = false;
}

void PinPut::setPinStyle(const PinPutStyle& style) {
  options_.style = style;
  update();
}

// Gives the text the row may hold, from the edit's new content `candidate` and the accepted text
// `before`. Only ASCII 0 to 9 count; digits of other scripts are dropped. With six boxes, "12"
// growing to "12345678" gives "123456", but a full "123456" growing to "1234567" stays as it was.
QString PinPut::keepDigits(const QString& candidate, const QString& before) const {
  QString digits;
  for (const QChar c : candidate)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
  if (digits.size() <= options_.fieldsCount) return digits;
  // A full row refuses more; a partly typed one keeps the first digits of what came in (a pasted
  // "Your code is 123 456" fills the row).
  if (before.size() >= options_.fieldsCount) return before;
  return digits.left(options_.fieldsCount);
}

void PinPut::onEdited(const QString& raw) {
  // Writing the kept digits back emits textChanged again, from inside setText below; without this
  // return that inner call would do the work first.
  if (applying_) return;
  const QString kept = keepDigits(raw, textControllerValue_);
  if (kept != raw) {
    applying_ = true;
    edit_->setText(kept);
    applying_ = false;
  }
  // Nothing was really gained or lost, such as a typed letter or a seventh digit in a full row of
  // six, so the owner hears nothing.
  if (kept == textControllerValue_) return;
  // Stored before the actions run, so text() already gives the new value inside them.
  textChangeListener(kept);
  const bool full = kept.size() == options_.fieldsCount;
  if (outside_) {
    // A full text set by the owner counts as already completed, so it is not reported back through
    // onCompleted.
    completed_ = full ? kept : QString();
    return;
  }
  if (options_.onChanged) options_.onChanged(kept);
  if (!full) {
    // Forgetting the last full text lets the same code complete again after a backspace and a
    // retyped digit.
    completed_.clear();
  } else if (kept != completed_) {
    completed_ = kept;
    if (options_.onCompleted) options_.onCompleted(kept);
  }
}

// Stores the text and picks the boxes to animate: from the first character that differs to the
// end. Growing from "12" to "1234" slides boxes 2 and 3; growing from "12" to "1934" slides 1, 2
// and 3. A change that keeps the length starts no slide.
void PinPut::textChangeListener(const QString& text) {
  const QString before = std::exchange(textControllerValue_, text);
  if (options_.animation == PinAnimationType::slide && text.size() > before.size()) {
    int same = 0;
    while (same < before.size() && before[same] == text[same]) ++same;
    slide_->stop();
    sliding_.clear();
    for (int i = same; i < text.size(); ++i) sliding_.push_back(i);
    slide_->start();
  } else if (text.size() < before.size()) {
    // Boxes emptied during a slide leave the list, or a digit typed there later could take up the
    // old slide.
    std::erase_if(sliding_, [&](int index) { return index >= text.size(); });
  }
  update();
}

double PinPut::slideOffsetAt(int index) const {
  if (std::find(sliding_.begin(), sliding_.end(), index) == sliding_.end()) return 0;
  // A listed box whose animation is not running counts as at the start, 0.8 of a width away. At
  // progress 0.25 the offset is 0.6, which is 30 pixels for a box 50 wide.
  const double progress = slide_->state() == QAbstractAnimation::Running ? slide_->currentValue().toDouble() : 0.0;
  return kPinSlideFrom * (1.0 - progress);
}

const PinBoxDecoration& PinPut::decorationAt(int index) const {
  if (!edit_->hasFocus()) return options_.style.other;
  // With "12" in six boxes and focus, boxes 0 and 1 are filled, 2 is current and the rest are
  // other. A full row has no current box, since selectedIndex() is then one past the last.
  if (index < selectedIndex()) return options_.style.filled;
  if (index == selectedIndex()) return options_.style.current;
  return options_.style.other;
}

int PinPut::boxSide() const {
  const int n = options_.fieldsCount;
  const int slot = (width() - (n - 1) * kPinMinGap) / n;
  // Six boxes in a width of 400 have slots of (400 - 40) / 6 = 60, capped to 56. At 280, the width
  // minimumSizeHint asks for by default, the slot is exactly the minimum of 40.
  return std::max(options_.minBoxSize.width(), std::min({slot, kPinPreferredSide, height()}));
}

QRect PinPut::boxRect(int index) const {
  const int n = options_.fieldsCount;
  const int side = boxSide();
  // Space between: the first box at the left edge, the last at the right one.
  const double step = n > 1 ? double(width() - side) / (n - 1) : 0.0;
  // Rounded from the exact product, so errors do not add up: at width 400 with six boxes of 56 the
  // step is 68.8, box 1 starts at 69 and box 5 at 344, ending at the right edge.
  const int x = int(std::lround(index * step));
  return QRect(x, (height() - side) / 2, side, side);
}

QSize PinPut::sizeHint() const {
  const int n = options_.fieldsCount;
  return {n * kPinPreferredSide + (n - 1) * kPinMinGap * 2, height()};
}

QSize PinPut::minimumSizeHint() const {
  const int n = options_.fieldsCount;
  return {n * options_.minBoxSize.width() + (n - 1) * kPinMinGap, options_.minBoxSize.height()};
}

void PinPut::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  edit_->setGeometry(rect());
}

void PinPut::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(options_.style.textFont);
  for (int i = 0; i < options_.fieldsCount; ++i) {
    const QRect box = boxRect(i);
    const PinBoxDecoration& decoration = decorationAt(i);
    const double half = decoration.borderWidth / 2.0;
    // The pen is centred on the outline, so moving it in by half the border keeps the whole stroke
    // inside the box.
    const QRectF outline = QRectF(box).adjusted(half, half, -half, -half);
    painter.setPen(decoration.borderWidth > 0 ? QPen(decoration.border, decoration.borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(decoration.fill);
    painter.drawRoundedRect(outline, decoration.radius, decoration.radius);
    if (i >= textControllerValue_.size()) continue;
    painter.setPen(options_.style.textColor);
    const int shift = int(std::lround(slideOffsetAt(i) * box.width()));
    painter.drawText(box.translated(shift, 0), Qt::AlignCenter, QString(textControllerValue_[i]));
  }
}

void PinPut::mousePressEvent(QMouseEvent* event) {
  handleTap();
  QWidget::mousePressEvent(event);
}

// A tap anywhere on the row gives the typing back to the line edit.
void PinPut::handleTap() {
  if (!edit_->hasFocus()) edit_->setFocus(Qt::MouseFocusReason);
}

bool PinPut::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
    if (event->type() == QEvent::MouseButtonPress) handleTap();
  }
  return QWidget::eventFilter(watched, event);
}

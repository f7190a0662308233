/*
 * Wraps a QLineEdit with input filters, an error label and, for passwords, an eye button. A
 * proposed edit passes through FilteringValidator first; the text that lands is remembered as
 * accepted_, which the filters get as the "before" text of the next edit. Form validation is
 * separate: validate() runs the caller's validator on the current text and shows or hides the
 * message. The eye is not in a layout, so it is placed by hand whenever the line edit resizes or
 * the icon is refreshed.
 */
#include "app_ui/src/shared/inputs/ui_text_form_field.h"

#include "app_ui/gen/ui_icons.h"
#include "app_ui/theme/style_selectors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

namespace {

constexpr int kHorizontalPadding = 16;
constexpr int kEyeSize = 18;
constexpr int kEyeBox = 24;
constexpr int kEyeRightMargin = 10;
constexpr int kBorder = 1;

}  // namespace

// Runs the field's input filters (and its Qt validator) on every change the line edit proposes;
// a validator is the one place a QLineEdit lets us rewrite an edit before it lands.
class FilteringValidator : public QValidator {
 public:
  explicit FilteringValidator(UITextFormField* field) : QValidator(field), field_(field) {}

  State validate(QString& input, int& pos) const override {
    QString result = input;
    // Filters run in order, each taking the previous one's result, but all of them see the same
    // last accepted text as "before".
    for (const auto& filter : field_->options_.inputFilters) result = filter(field_->accepted_, result);
    State state = Acceptable;
    if (auto* extra = field_->options_.inputValidator) {
      // A scratch position: the cursor is worked out below from the change in length, not from
      // what the Qt validator does to it.
      int extraPos = pos;
      state = extra->validate(result, extraPos);
      // Returns before `input` is touched, so the line edit refuses the whole edit, filtered text
      // included.
      if (state == Invalid) return Invalid;
    }
    if (result != input) {
      // The cursor stays where it was relative to the end of the text.
      pos = std::clamp(pos - static_cast<int>(input.size() - result.size()), 0, static_cast<int>(result.size()));
      // With digits only, typing "a" into "123" after the 2 proposes "12a3" with the cursor at 3;
      // it becomes "123" with the cursor at 2.
      input = result;
    }
    return state;
  }

 private:
  UITextFormField* field_;
};

UITextFormField::UITextFormField(UITextFormFieldOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), edit_(new QLineEdit(this)), errorLabel_(new QLabel(this)) {
  setObjectName("UITextFormField");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);

  edit_->setObjectName(StyleSelectors::textFieldInput);
  edit_->setInputMethodHints(options_.keyboardType);
  edit_->setPlaceholderText(options_.hintText);
  edit_->setReadOnly(false);
  edit_->setEnabled(true);
  // The border takes one pixel of the padding, so it is subtracted here and on the sides.
  const int vertical = (options_.type == TextFieldType::password ? 10 : 16) - kBorder;
  // For passwords this is 10 + 24 + 4 = 38, which keeps long text from running under the eye.
  const int right = options_.type == TextFieldType::password ? kEyeRightMargin + kEyeBox + 4 : kHorizontalPadding - kBorder;
  edit_->setTextMargins(kHorizontalPadding - kBorder, vertical, right, vertical);
  if (!options_.inputFilters.empty() || options_.inputValidator) edit_->setValidator(new FilteringValidator(this));
  column->addWidget(edit_);

  errorLabel_->setObjectName(StyleSelectors::textFieldError);
  errorLabel_->setWordWrap(true);
  errorLabel_->setContentsMargins(12, 0, 12, 0);
  errorLabel_->hide();
  column->addWidget(errorLabel_);

  if (options_.type == TextFieldType::password) {
    eye_ = new QToolButton(edit_);
    eye_->setObjectName("UITextFormFieldEye");
    eye_->setAutoRaise(true);
    // Tapping the eye leaves the focus in the text, and Tab skips it.
    eye_->setFocusPolicy(Qt::NoFocus);
    eye_->setCursor(Qt::PointingHandCursor);
    eye_->setIconSize(QSize(kEyeSize, kEyeSize));
    eye_->setFixedSize(kEyeBox, kEyeBox);
    eye_->setStyleSheet("QToolButton { border: none; background: transparent; }");
    connect(eye_, &QToolButton::clicked, this, [this] {
      // With a callback set the field does not change by itself; the owner has to call
      // setObscureText().
      if (options_.onEyeTap) {
        options_.onEyeTap();
      } else {
        setObscureText(!obscured_);
      }
    });
    edit_->installEventFilter(this);
  }
  // Comes after the eye is created, because refreshEye() does nothing without one.
  setObscureText(options_.obscureText);

  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Stored before the signal goes out, so a slot that edits the text again is filtered against
    // the current value.
    accepted_ = text;
    emit textChanged(text);
  });
  // With a validator installed, QLineEdit emits this only for acceptable input, so an Intermediate
  // answer from the Qt validator holds the submission back.
  connect(edit_, &QLineEdit::returnPressed, this, [this] {
    // A copy, so a callback that clears the field does not change what submitted() carries.
    const QString text = edit_->text();
    if (options_.onFieldSubmitted) options_.onFieldSubmitted(text);
    emit submitted(text);
    if (options_.textInputAction == TextInputAction::next) {
      // The same move as the Tab key, so the focus chain of the form decides where it goes.
      QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
      QCoreApplication::sendEvent(edit_, &tab);
    }
  });
}

void UITextFormField::setText(const QString& text) { edit_->setText(text); }

void UITextFormField::setObscureText(bool hidden) {
  obscured_ = hidden;
  edit_->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
  // Every hidden character shows as a black circle, whatever the style's own choice.
  edit_->setStyleSheet(hidden ? QStringLiteral("lineedit-password-character: 9679;") : QString());
  refreshEye();
}

bool UITextFormField::eyeShowsCrossed() const { return eye_ && !obscured_; }

void UITextFormField::refreshEye() {
  if (!eye_) return;
  QColor color = palette().color(QPalette::Text);
  color.setAlphaF(0.6f);
  eye_->setIcon(QIcon(UiIcons::eye(!obscured_, color, kEyeSize)));
  eye_->setProperty("crossed", !obscured_);
  placeEye();
}

void UITextFormField::placeEye() {
  if (!eye_) return;
  // Centred vertically and measured from the right edge: in a 300×48 line edit the eye goes to
  // (266, 12).
  eye_->move(edit_->width() - kEyeRightMargin - kEyeBox, (edit_->height() - kEyeBox) / 2);
}

bool UITextFormField::eventFilter(QObject* watched, QEvent* event) {
  // Only watches: the event is passed on, so the line edit still handles its own resize.
  if (watched == edit_ && event->type() == QEvent::Resize) placeEye();
  return QWidget::eventFilter(watched, event);
}

void UITextFormField::changeEvent(QEvent* event) {
  // The icon is a pixmap in a fixed colour and has to be redrawn for the new one. Text fields have
  // no eye, and refreshEye() returns at once.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) refreshEye();
  QWidget::changeEvent(event);
}

bool UITextFormField::validate() {
  // A field without a validator is always valid, and validating it clears an earlier message.
  showError(options_.validator ? options_.validator(edit_->text()) : std::nullopt);
  return !error_.has_value();
}

void UITextFormField::clearError() { showError(std::nullopt); }

void UITextFormField::showError(const std::optional<QString>& message) {
  error_ = message;
  errorLabel_->setText(message.value_or(QString()));
  errorLabel_->setVisible(message.has_value());
  // Worked out again each time from the label's current font: a line spacing of 16 gives 66
  // pixels.
  errorLabel_->setMaximumHeight(errorLabel_->fontMetrics().lineSpacing() * 4 + 2);  // at most four lines
  setStyleProperty(edit_, StyleSelectors::invalid, message.has_value());
}

// Strips the other characters and keeps the rest of the edit: pasting "1 234" gives "1234". The
// filters below refuse such an edit as a whole.
TextInputFilter InputFilters::digitsOnly() {
  return [](const QString&, const QString& after) {
    QString digits;
    for (QChar c : after)
      if (c.isDigit()) digits += c;
    return digits;
  };
}

// Has to accept the half-typed steps too, so an empty text, "." and "12." pass and are left to the
// form validator; "1.2.3" is refused.
TextInputFilter InputFilters::decimalNumber() { return allow(QStringLiteral("\\d*(\\.\\d*)?")); }

TextInputFilter InputFilters::allow(const QString& pattern) {
  // Anchored at both ends, and built once for the life of the filter rather than on every
  // keystroke.
  const QRegularExpression whole(QRegularExpression::anchoredPattern(pattern));
  return [whole](const QString& before, const QString& after) { return whole.match(after).hasMatch() ? after : before; };
}

TextInputFilter InputFilters::maxLength(int length) {
  // Nothing is truncated: with a limit of 5, pasting "567" after "1234" leaves "1234".
  return [length](const QString& before, const QString& after) { return after.size() <= length ? after : before; };
}

bool validateAll(QWidget* form) {
  bool valid = true;
  // validate() stands first, so the && cannot skip it once a field has failed.
  for (auto* field : form->findChildren<UITextFormField*>()) valid = field->validate() && valid;
  return valid;
}

bool FormGroup::validateAll() const {
  bool valid = true;
  // The entries are QPointers, so a field destroyed since it was added reads as null and is passed
  // over.
  for (const auto& field : fields_)
    if (field) valid = field->validate() && valid;
  return valid;
}

void FormGroup::clearErrors() const {
  for (const auto& field : fields_)
    if (field) field->clearError();
}

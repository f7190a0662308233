#pragma once
// The standard single-line text field: outlined, dense, with an optional password eye,
// a validator whose message shows below when the form validates, and input filters.
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QToolButton;
class QValidator;

enum class TextFieldType { text, password };
enum class TextInputAction { unspecified, next, done, search, send };

// None when the text is acceptable, otherwise the message to show.
using TextValidator = std::function<std::optional<QString>(const QString&)>;
// Given the text before and after an edit, returns the text to keep.
using TextInputFilter = std::function<QString(const QString& before, const QString& after)>;

struct UITextFormFieldOptions {
  TextFieldType type = TextFieldType::text;
  Qt::InputMethodHints keyboardType = Qt::ImhNone;
  TextInputAction textInputAction = TextInputAction::unspecified;
  bool obscureText = false;
  std::function<void()> onEyeTap{};  // the owner flips the hidden flag; when empty the field flips it itself
  QStringList autofillHints{};
  TextValidator validator{};
  std::function<void(const QString&)> onFieldSubmitted{};
  std::vector<TextInputFilter> inputFilters{};
  QValidator* inputValidator = nullptr;  // a Qt validator, owned by the caller, applied after the filters
  QString hintText{};
};

class UITextFormField : public QWidget {
  Q_OBJECT
 public:
  explicit UITextFormField(UITextFormFieldOptions options = {}, QWidget* parent = nullptr);

  QLineEdit* lineEdit() const { return edit_; }
  QString text() const { return edit_->text(); }
  void setText(const QString& text);

  bool isObscured() const { return obscured_; }
  void setObscureText(bool hidden);
  QToolButton* eyeButton() const { return eye_; }  // null for text fields
  bool eyeShowsCrossed() const;                    // the crossed-out eye shows while the text is visible

  // Runs the validator and shows its message below the field (or clears it); true when valid.
  bool validate();
  std::optional<QString> errorText() const { return error_; }
  void clearError();

  TextFieldType type() const { return options_.type; }
  TextInputAction textInputAction() const { return options_.textInputAction; }
  QStringList autofillHints() const { return options_.autofillHints; }

 signals:
  void textChanged(const QString& text);
  void submitted(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  friend class FilteringValidator;
  void placeEye();
  void refreshEye();
  void showError(const std::optional<QString>& message);

  UITextFormFieldOptions options_;
  QLineEdit* edit_;
  QLabel* errorLabel_;
  QToolButton* eye_ = nullptr;
  bool obscured_ = false;
  QString accepted_;
  std::optional<QString> error_;
};

namespace InputFilters {
TextInputFilter digitsOnly();
// Digits with at most one decimal point.
TextInputFilter decimalNumber();
// Keeps an edit only when the whole new text matches `pattern`.
TextInputFilter allow(const QString& pattern);
TextInputFilter maxLength(int length);
}  // namespace InputFilters

// Validates every UITextFormField inside `form` (all of them, so every message shows); true when all pass.
bool validateAll(QWidget* form);

// A set of fields validated together, when they do not share one parent widget.
class FormGroup {
 public:
  void add(UITextFormField* field) { fields_.emplace_back(field); }
  bool validateAll() const;
  void clearErrors() const;

 private:
  std::vector<QPointer<UITextFormField>> fields_;
};

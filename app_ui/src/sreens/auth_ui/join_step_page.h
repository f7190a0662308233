#pragma once
// What every registration step stands on: a scrolling column padded 20, labels in the form colour,
// gaps sized from the window height, and the brand-coloured full-width step button.
#include <QScrollArea>

#include <functional>
#include <optional>
#include <vector>

class QPushButton;
class QVBoxLayout;
class UITextFormField;

class JoinStepPage : public QScrollArea {
  Q_OBJECT
 public:
  // Gaps, as fractions of the window height.
  static constexpr double labelGap = 0.008;
  static constexpr double fieldGap = 0.025;
  static constexpr double buttonGap = 0.055;

  explicit JoinStepPage(QWidget* parent = nullptr);

  // The gaps follow the window's height, which the screen passes on.
  virtual void setWindowSize(QSize size);

 protected:
  QVBoxLayout* column() const { return column_; }
  // A label, its gap and the field; a gap between fields goes before every field but the first.
  void addLabelled(const QString& label, QWidget* field);
  void addGap(double fraction);
  QPushButton* addStepButton(const QString& text, const char* objectName, std::function<void()> onPressed);
  QSize windowSize() const { return window_; }

 private:
  struct Gap {
    QWidget* spacer;
    double fraction;
  };
  QVBoxLayout* column_;
  std::vector<Gap> gaps_;
  bool hasField_ = false;
  QSize window_;
};

// A registration text field: single line, the keyboard's done key, validated with the step.
UITextFormField* joinTextField(const char* objectName, std::function<std::optional<QString>(const QString&)> validator,
                               QWidget* parent);

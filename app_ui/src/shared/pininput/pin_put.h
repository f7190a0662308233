#pragma once
// A short code shown as a row of boxes, one character per box. The typing goes to one invisible
// line edit laid over the row, so the keyboard, paste and backspace behave as in any text field.
#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QSize>
#include <QWidget>

#include <functional>
#include <vector>

class QVariantAnimation;

// How a box's content appears when it changes.
enum class PinAnimationType { none, scale, fade, slide, rotation };

struct PinBoxDecoration {
  QColor border;
  QColor fill = Qt::transparent;
  int borderWidth = 1;
  int radius = 5;
};

struct PinPutStyle {
  QFont textFont;
  QColor textColor = Qt::black;
  PinBoxDecoration filled;   // a filled box, while the control has focus
  PinBoxDecoration current;  // the box after the last character, while the control has focus
  PinBoxDecoration other;    // every other box
};

struct PinPutOptions {
  int fieldsCount = 6;
  QSize minBoxSize{40, 40};
  PinAnimationType animation = PinAnimationType::slide;
  int animationMs = 160;
  PinPutStyle style{};
  // The whole text, after every edit the user makes (typing, paste, backspace).
  std::function<void(const QString&)> onChanged{};
  // The text once it fills every box; not again for the same text until it changes.
  std::function<void(const QString&)> onCompleted{};
};

class PinPut : public QWidget {
  Q_OBJECT
 public:
  explicit PinPut(PinPutOptions options = {}, QWidget* parent = nullptr);

  QString text() const;
  // Replaces the text (kept to the digits, at most one per box) and redraws; the actions are not called.
  void setText(const QString& text);
  void setPinStyle(const PinPutStyle& style);

  // The index of the current box: the length of the text.
  int selectedIndex() const { return int(text().size()); }
  int fieldsCount() const { return options_.fieldsCount; }
  // The decoration each box is drawn with now.
  const PinBoxDecoration& decorationAt(int index) const;
  QRect boxRect(int index) const;
  // How far right of its place a box's character is drawn, as a share of the box width (0 when still).
  double slideOffsetAt(int index) const;
  QLineEdit* lineEdit() const { return edit_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString keepDigits(const QString& candidate, const QString& before) const;
  void onEdited(const QString& raw);
  void textChangeListener(const QString& text);
  void handleTap();
  int boxSide() const;

  PinPutOptions options_;
  QLineEdit* edit_;
  QString textControllerValue_;  // the text the row was last drawn from
  QString completed_;            // the full text last handed to onCompleted
  std::vector<int> sliding_;     // boxes whose character is still sliding in
  bool applying_ = false;        // putting the kept digits back into the line edit
  bool outside_ = false;         // the text is being set by the owner, not typed
  QVariantAnimation* slide_;
};

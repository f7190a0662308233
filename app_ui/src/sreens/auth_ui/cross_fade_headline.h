#pragma once
// A headline painted from the bottom of its area upward; a new text cross-fades with the old one.
// It lets mouse input through to whatever lies beneath.
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

class QVariantAnimation;

class CrossFadeHeadline : public QWidget {
  Q_OBJECT
 public:
  static constexpr int fadeMs = 200;

  explicit CrossFadeHeadline(QWidget* parent = nullptr);

  QString text() const { return text_; }
  // Fades from the current text to `text` (the first text shows at once); the same text again
  // changes nothing.
  void setText(const QString& text);
  // The space kept free around the text inside the area.
  void setPadding(const QMargins& padding);
  // Height the current text needs at the current width, padding included.
  int textHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect textRect() const;

  QString text_;
  QString previous_;
  double progress_ = 1.0;  // 0: the previous text shows, 1: the new one
  QMargins padding_;
  QPointer<QVariantAnimation> fade_;
};

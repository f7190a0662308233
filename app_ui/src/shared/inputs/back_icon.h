#pragma once
// The icon buttons title bars start with: the rounded back arrow and the rounded close cross, drawn in
// the text colour so they follow theme switches.
#include <QToolButton>
#include <functional>

class QColor;
class QPixmap;

class ThemedIconButton : public QToolButton {
  Q_OBJECT
 public:
  using Draw = QPixmap (*)(const QColor& color, int size, qreal devicePixelRatio);

  ThemedIconButton(Draw draw, std::function<void()> onPressed, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void refreshIcon();

  Draw draw_;
};

class BackIconButton : public ThemedIconButton {
  Q_OBJECT
 public:
  explicit BackIconButton(std::function<void()> onPressed, QWidget* parent = nullptr);
};

class CloseIconButton : public ThemedIconButton {
  Q_OBJECT
 public:
  explicit CloseIconButton(std::function<void()> onPressed, QWidget* parent = nullptr);
};

// Shortcuts matching the other kit helpers.
inline BackIconButton* backIcon(std::function<void()> onPressed, QWidget* parent = nullptr) {
  return new BackIconButton(std::move(onPressed), parent);
}
inline CloseIconButton* closeIcon(std::function<void()> onPressed, QWidget* parent = nullptr) {
  return new CloseIconButton(std::move(onPressed), parent);
}

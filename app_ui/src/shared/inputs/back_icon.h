#pragma once
// The icon button with the rounded back arrow that title bars start with.
#include <QToolButton>
#include <functional>

class BackIconButton : public QToolButton {
  Q_OBJECT
 public:
  explicit BackIconButton(std::function<void()> onPressed, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void refreshIcon();
};

// Shortcut matching the other kit helpers.
inline BackIconButton* backIcon(std::function<void()> onPressed, QWidget* parent = nullptr) {
  return new BackIconButton(std::move(onPressed), parent);
}

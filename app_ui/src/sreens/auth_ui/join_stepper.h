#pragma once
// The registration stepper: four steps with their icons and names, joined by dotted lines, the
// current one highlighted. It only reports taps; the screen decides whether a step may open.
#include <QWidget>

#include <functional>
#include <vector>

class QToolButton;

class JoinStepper : public QWidget {
  Q_OBJECT
 public:
  static constexpr int iconSize = 26;

  explicit JoinStepper(std::function<void(int step)> onTapped, QWidget* parent = nullptr);

  void setCurrent(int step);
  int current() const { return current_; }
  QToolButton* stepButton(int step) const { return steps_.at(static_cast<size_t>(step)); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void refreshColours();

  std::vector<QToolButton*> steps_;
  int current_ = 0;
};

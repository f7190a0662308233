#pragma once
// Holds the registration steps on top of each other and cross-fades from one to the next.
#include <QPointer>
#include <QWidget>

#include <vector>

class QParallelAnimationGroup;

class JoinStepDeck : public QWidget {
  Q_OBJECT
 public:
  explicit JoinStepDeck(int fadeMs, QWidget* parent = nullptr);

  void addStep(QWidget* step);
  int current() const { return current_; }
  QWidget* step(int index) const { return steps_.at(static_cast<size_t>(index)); }
  void setCurrent(int index);
  // Ends a fade still running, at its end state.
  void finishFade();
  bool isFading() const { return !fade_.isNull(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int fadeMs_;
  std::vector<QWidget*> steps_;
  int current_ = 0;
  QPointer<QParallelAnimationGroup> fade_;
};

#pragma once
// The branch switcher in its dialog: lists the business's branches and makes the tapped one the
// session's current branch, then closes.
#include <QWidget>

class ProviderContainer;
class UISwitchBranch;

class SwitchBranch : public QWidget {
  Q_OBJECT
 public:
  explicit SwitchBranch(ProviderContainer& container, QWidget* parent = nullptr);

  UISwitchBranch* screen() const { return screen_; }

 private:
  void refresh();

  ProviderContainer& container_;
  UISwitchBranch* screen_;
};

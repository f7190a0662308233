#pragma once
// The navigation shell around every signed-in screen. Wide: a header with the logo and the business
// box, the side panel of the destinations the roles allow, and the screen beside it. Narrow: the
// screen alone with the same destinations in a bar at the bottom. The layout follows the width live.
#include <QStringList>
#include <QWidget>

#include <functional>

class BottomNavigationBar;
class BusinessBox;
class DestinationPanel;
class FailureBar;
class PictureView;

// The names the header shows, and the type that decides the destinations.
struct RootBusinessNames {
  QString branchName;
  QString businessName;
  QString businessType;
  QString logoUrl{};  // the business's logo, "" without one
  bool operator==(const RootBusinessNames&) const = default;
};

class UIRootApp : public QWidget {
  Q_OBJECT
 public:
  // `child`: the current screen (adopted). `onDestination`: called with a destination's route path.
  // `switchBranchContent`: makes the branch switcher shown in a dialog when the business box is tapped.
  UIRootApp(QWidget* child, std::function<void(const QString& page)> onDestination,
            std::function<QWidget*()> switchBranchContent, QWidget* parent = nullptr);

  void setInputs(const QStringList& roles, const QString& location, const RootBusinessNames& names);
  // A short error text with "Retry" above the screen, for when what the screens wait for cannot come;
  // an empty text removes it.
  void setFailure(const QString& text, std::function<void()> onRetry);

  bool isWide() const { return wide_; }
  QWidget* child() const { return child_; }
  DestinationPanel* panel() const { return panel_; }
  BottomNavigationBar* bottomBar() const { return bottomBar_; }
  BusinessBox* businessBox() const { return businessBox_; }
  FailureBar* failureBar() const { return failureBar_; }
  // Opens the branch switcher, as tapping the business box does.
  void openSwitchBranch();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void followWidth();

  QWidget* child_;
  std::function<QWidget*()> switchBranchContent_;
  QWidget* header_;
  PictureView* logo_;
  BusinessBox* businessBox_;
  DestinationPanel* panel_;
  BottomNavigationBar* bottomBar_;
  FailureBar* failureBar_;
  bool wide_ = true;
  bool laidOut_ = false;
};

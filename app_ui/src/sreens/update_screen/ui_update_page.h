#pragma once
// The hard stop of an installation the backend no longer accepts: the logo, the rocket, "A NEW
// VERSION IS OUT", an "Update" button and the support contacts. There is no way back from it.
#include <QWidget>

#include <functional>

class BigBtn;
namespace platform {
class LottiePlayer;
}

struct UIUpdatePageInputs {
  QString supportEmail;
  QString supportPhone;
  std::function<void()> onUpdate;  // opens the marketing site
};

class UIUpdatePage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int logoWidth = 200;
  // The rocket is as high as the window divided by this, the button as wide as the window by the next.
  static constexpr double rocketHeightDivisor = 3.3;
  static constexpr double buttonWidthDivisor = 1.8;
  // BigBtn keeps the toolkit's minimum height, as on the other screens: 20 cannot hold its label.
  static constexpr int buttonHeight = 36;

  explicit UIUpdatePage(UIUpdatePageInputs inputs, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void followSize();

  UIUpdatePageInputs inputs_;
  platform::LottiePlayer* rocket_;
  BigBtn* update_;
};

#pragma once
// The floating card that offers a downloaded, verified installer: "Update Ready", the versions, and
// "Later" / "Install Now".
#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;

struct UpdateReadyCardInputs {
  QString latestVersion;     // as published: "1.0.6"
  QString installedVersion;  // "1.0.5"
  std::function<void()> onLater;
  std::function<void()> onInstall;
};

class UpdateReadyCard : public QFrame {
  Q_OBJECT
 public:
  static constexpr int padding = 16;
  static constexpr int textGap = 8;
  static constexpr int buttonsGap = 15;

  explicit UpdateReadyCard(UpdateReadyCardInputs inputs, QWidget* parent = nullptr);
  void setInputs(UpdateReadyCardInputs inputs);

 private:
  void paintInstallIcon();

  UpdateReadyCardInputs inputs_;
  QLabel* ready_;
  QLabel* running_;
  QPushButton* install_;
};

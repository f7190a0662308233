#pragma once
// The update prompt inside the signed-in shell: starts the update check when the shell is built,
// floats the "Update Ready" card 10 from the bottom-right corner once a verified installer is there,
// and starts that installer when the main window closes.
#include <QPointer>
#include <QWidget>

class ProviderContainer;
class UpdateReadyCard;

class DesktopUpdatePrompt : public QWidget {
  Q_OBJECT
 public:
  static constexpr int margin = 10;

  // Floats over `shell`, which owns it.
  DesktopUpdatePrompt(ProviderContainer& container, QWidget* shell);

  UpdateReadyCard* card() const { return card_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  void place();
  void followWindow();

  ProviderContainer& container_;
  UpdateReadyCard* card_ = nullptr;
  QPointer<QWidget> window_;
};

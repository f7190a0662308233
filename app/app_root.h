#pragma once
// The application root: the one window. It follows the theme mode of the settings service and hosts
// whatever the router shows (setContent).

#include <QMainWindow>
#include <QPointer>

class ProviderContainer;

class App : public QMainWindow {
  Q_OBJECT
 public:
  explicit App(ProviderContainer& container, QWidget* parent = nullptr);

  // Replaces the shown navigation (the router's widget); the previous one is deleted.
  void setContent(QWidget* content);
  QWidget* content() const { return m_content; }

 signals:
  // Emitted once, after the first frame of the window has been painted.
  void firstFramePainted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void followThemeMode();

  ProviderContainer& m_container;
  QPointer<QWidget> m_content;
  bool m_painted = false;
};

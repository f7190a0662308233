#pragma once
// "/notifications": the business's messages over the whole window. A refresh discards the service so a
// new one fetches again.

#include <QWidget>

#include <functional>

class ProviderContainer;
class UINotifications;
struct UINotificationsInputs;

class NotificationsPage : public QWidget {
  Q_OBJECT
 public:
  NotificationsPage(ProviderContainer& container, std::function<void()> goBack, QWidget* parent = nullptr);

  UINotifications* screen() const { return screen_; }

 private:
  UINotificationsInputs inputs();

  ProviderContainer& container_;
  std::function<void()> goBack_;
  UINotifications* screen_;
};

#pragma once
// "Notifications": the business's messages, newest first, under a title bar with the back button and a
// refresh (the button or F5) that fetches them again. While they load a spinner; when the fetch failed a
// short text saying so; with none, the empty box.

#include "app_ui/src/sreens/root_ui/notification_list_model.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QListView;
class QStackedWidget;
class QToolButton;

struct UINotificationsInputs {
  enum class Shown { loading, failed, list };
  Shown shown = Shown::loading;
  std::vector<NotificationLine> lines{};  // with Shown::list; empty shows the empty box
  QString failure{};                      // with Shown::failed: the backend's reason, when it gave one
  std::function<void()> onBack{};
  std::function<void()> onRefresh{};
};

class UINotifications : public QWidget {
  Q_OBJECT
 public:
  explicit UINotifications(UINotificationsInputs inputs, QWidget* parent = nullptr);
  void setInputs(UINotificationsInputs inputs);

  // The view shown: "NotificationsLoading", "NotificationsFailed", "NotificationsEmpty" or the list.
  QWidget* shown() const;
  QListView* list() const { return list_; }
  QToolButton* refreshButton() const { return refresh_; }

 private:
  UINotificationsInputs inputs_;
  QToolButton* refresh_;
  QStackedWidget* pages_;
  QWidget* loading_;
  QLabel* failed_;
  QWidget* empty_;
  QListView* list_;
  NotificationListModel* model_;
};

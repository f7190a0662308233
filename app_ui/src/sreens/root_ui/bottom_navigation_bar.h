/*
 * A fixed-height bar that creates its buttons as child widgets and remembers the current location,
 * so the selection can be worked out again after either the destinations or the location change.
 */
#pragma once
// The narrow layout's navigation: the same destinations as the side panel, in a bar at the bottom.
#include "app_ui/src/sreens/root_ui/root_destinations.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;

class NavigationBarItem : public QAbstractButton {
  Q_OBJECT
 public:
  NavigationBarItem(RootDestination destination, QWidget* parent = nullptr);

  const RootDestination& destination() const { return destination_; }
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  RootDestination destination_;
  bool selected_ = false;
};

class BottomNavigationBar : public QWidget {
  Q_OBJECT
 public:
  // The items' size hints use this height as well, so the bar and its buttons change together.
  static constexpr int barHeight = 72;

  explicit BottomNavigationBar(std::function<void(const QString& page)> onDestination, QWidget* parent = nullptr);

  void setDestinations(const std::vector<RootDestination>& destinations);
  void setLocation(const QString& location);

  // The pointers hold only until setDestinations gets a different list, which schedules the old
  // items for deletion.
  const std::vector<NavigationBarItem*>& items() const { return items_; }

 private:
  void refreshSelection();

  std::function<void(const QString&)> onDestination_;
  QHBoxLayout* layout_;
  std::vector<NavigationBarItem*> items_;
  QString location_;
};

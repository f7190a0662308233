#pragma once
// The heading over the sales graph: "Sales report of current week|month" over the month's name or
// "Week N"; on the narrow layout a down arrow says that tapping it changes the period.
#include "app_ui/src/sreens/dashboard_ui/graph_type.h"

#include <QAbstractButton>

class QLabel;
class DownArrow;

class MobileGraphTile : public QAbstractButton {
  Q_OBJECT
 public:
  explicit MobileGraphTile(QWidget* parent = nullptr);

  // Today (for the month's name and the week number) is read from the application clock.
  void setInputs(GraphType graphType, bool isDesktop);

  QString title() const;
  QString heading() const;
  bool showsArrow() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* title_;
  QLabel* heading_;
  DownArrow* arrow_;
};

#pragma once
// The chooser of the graph's period: one option per GraphType, the current one filled purple.
// show() presents it at the bottom of the window in a dialog that a tap outside dismisses.
#include "app_ui/src/sreens/dashboard_ui/graph_type.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <vector>

class ADialog;

class GraphTypeOption : public QAbstractButton {
  Q_OBJECT
 public:
  GraphTypeOption(GraphType type, bool current, QWidget* parent = nullptr);
  GraphType type() const { return type_; }
  bool isCurrent() const { return current_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GraphType type_;
  bool current_;
};

class SwitchGraph : public QWidget {
  Q_OBJECT
 public:
  SwitchGraph(GraphType current, std::function<void(GraphType)> onChosen, QWidget* parent = nullptr);

  const std::vector<GraphTypeOption*>& options() const { return options_; }

  // Opens the chooser over the context's window (`size`: the window's size, which places and sizes
  // the sheet). `onChosen` gets the tapped type; a dismissed dialog calls nothing.
  static ADialog* show(QWidget* context, QSizeF size, GraphType current, std::function<void(GraphType)> onChosen);

 private:
  std::vector<GraphTypeOption*> options_;
};

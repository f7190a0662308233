#pragma once
// A small chevron pointing down, in the text colour: "tap to choose".
#include <QWidget>

class DownArrow : public QWidget {
  Q_OBJECT
 public:
  explicit DownArrow(int size, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

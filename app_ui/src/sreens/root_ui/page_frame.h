#pragma once
// The frame of a page shown with the fade transition: in the narrow layout a plain surface of the page
// background; in the wide layout the same surface with a hairline border and a rounded top-left
// corner, the content area's corner beside the side panel.
#include <QWidget>

class PageFrame : public QWidget {
  Q_OBJECT
 public:
  static constexpr qreal cornerRadius = 10;

  explicit PageFrame(QWidget* screen, QWidget* parent = nullptr);

  QWidget* screen() const { return screen_; }
  // True in the wide layout (border and rounded corner drawn).
  bool isFramed() const { return framed_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  class Edge;
  void followWindowWidth();

  QWidget* screen_;
  Edge* edge_;
  bool framed_ = false;
};

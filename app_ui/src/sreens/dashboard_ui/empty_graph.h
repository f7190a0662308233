#pragma once
// Shown in place of the sales graph when there is nothing to draw: a hot-air balloon over
// "Oh my! No Sales Yet ?".
#include <QWidget>

class PictureView;

class EmptyGraph : public QWidget {
  Q_OBJECT
 public:
  explicit EmptyGraph(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitPicture();

  PictureView* picture_;
};

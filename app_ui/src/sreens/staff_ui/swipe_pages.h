#pragma once
// Pages side by side, one shown at a time: changed by the owner (animated) or by dragging sideways
// with the mouse or a finger anywhere on the page, also over its fields and buttons. The page follows
// the drag; on release a drag past a quarter of the width, or a quick flick, turns one page, anything
// less springs back. Tabbing into another page brings that page in.
#include <QPointer>
#include <QWidget>

#include <vector>

class QEasingCurve;
class QVariantAnimation;

class SwipePages : public QWidget {
  Q_OBJECT
 public:
  explicit SwipePages(QWidget* parent = nullptr);
  ~SwipePages() override;

  // Appends a page; the pager owns it.
  void addPage(QWidget* page);
  int count() const { return int(pages_.size()); }
  QWidget* page(int index) const;

  // Where the strip stands, in pages (1.5 is half way between the second and the third).
  double position() const { return position_; }
  // The page mostly shown.
  int currentPage() const;
  void setPosition(double position);
  void animateToPage(int page, int durationMs, const QEasingCurve& curve);
  bool isAnimating() const;
  bool isDragging() const { return dragging_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void currentPageChanged(int page);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Watches the application's mouse events, since the press lands on whatever child is under it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placePages();
  void stopAnimation();
  void bringInPageOf(QWidget* focused);
  void beginDrag();
  void settle();

  QWidget* strip_;
  std::vector<QWidget*> pages_;
  double position_ = 0.0;
  int currentPage_ = 0;
  QPointer<QVariantAnimation> animation_;

  bool tracking_ = false;  // the left button went down on a page and is not up yet
  bool dragging_ = false;  // ... and has moved sideways far enough to be a drag
  QPointer<QWidget> pressed_;
  QPointF pressGlobal_;
  quint64 pressTimestamp_ = 0;
  double pressPosition_ = 0.0;
  double lastX_ = 0.0;
  qint64 lastMoveMs_ = 0;
  double velocity_ = 0.0;  // pixels per second of the latest move, positive to the right
  bool cancellingPress_ = false;
};

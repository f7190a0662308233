#pragma once
// A horizontal pager of full-bleed pictures (cover fit), dragged with the mouse or a finger.
// The position is a fractional page number so indicators and captions can follow a drag.
// Pictures are decoded straight at the size they are drawn: the first frame decodes only the shown
// one, the others follow when the pages start to move (a press or a scroll).
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <vector>

class QEasingCurve;
class QVariantAnimation;

class PicturePager : public QWidget {
  Q_OBJECT
 public:
  // `pictures` are image file or resource paths.
  explicit PicturePager(QStringList pictures, QWidget* parent = nullptr);

  int pageCount() const { return static_cast<int>(pictures_.size()); }
  // Pictures decoded for the current size so far.
  int decodedCount() const;
  double page() const { return page_; }
  // Jumps to a position, clamped to the first and last page: there is no overscroll.
  void setPage(double page);
  // Scrolls to a whole page over `durationMs`.
  void animateToPage(int page, int durationMs, const QEasingCurve& curve);
  bool isAnimating() const;

 signals:
  void pageChanged(double page);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void stopAnimation();
  const QPixmap& coverPicture(int index);
  void decodeTheRest();  // every picture not yet decoded for the current size

  QStringList pictures_;
  std::vector<QPixmap> covers_;  // each picture scaled and cropped to the current size
  double page_ = 0.0;
  QPointer<QVariantAnimation> animation_;
  bool dragging_ = false;
  double dragStartX_ = 0.0;
  double dragStartPage_ = 0.0;
  double lastX_ = 0.0;
  qint64 lastMoveMs_ = 0;
  double velocity_ = 0.0;  // pixels per second of the latest move, positive to the right
};

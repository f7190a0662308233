#pragma once
// One page of the picture gallery: a network picture below the gallery's bar, zoomed with the wheel
// (or a double click) and panned by dragging once zoomed. While it loads, a ring shows the share
// received when the size is known, and spins otherwise.

#include <QPixmap>
#include <QPointF>
#include <QUrl>
#include <QWidget>

class ActivityIndicator;
class FractionRing;

class GalleryPicture : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kTopMargin = 72;
  static constexpr double kMaxZoom = 5.0;

  explicit GalleryPicture(const QUrl& url, QWidget* parent = nullptr);

  QUrl url() const { return url_; }
  bool isLoaded() const { return !picture_.isNull(); }
  double zoom() const { return zoom_; }
  // Zooms by `factor` around `anchor` (a point of this widget), between 1 and kMaxZoom.
  void zoomBy(double factor, QPointF anchor);
  void resetZoom();
  // Follows the download; a total of -1 means unknown.
  void showProgress(qint64 received, qint64 total);
  void showPicture(const QPixmap& picture);

 signals:
  // A horizontal drag on an unzoomed picture: +1 for the next page, -1 for the previous one.
  void swiped(int direction);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QRectF area() const;         // below the top margin
  QRectF pictureRect() const;  // where the picture is drawn at the current zoom and pan
  void clampPan();
  void placeIndicators();

  QUrl url_;
  QPixmap picture_;
  double zoom_ = 1.0;
  QPointF pan_;  // offset of the picture's centre from the area's centre
  bool pressed_ = false;
  QPointF pressAt_;
  QPointF pressPan_;
  ActivityIndicator* spinner_;
  FractionRing* ring_;
};

#pragma once
// Shows a raster or vector picture fitted into whatever size the layout gives it.
#include <QPixmap>
#include <QWidget>
#include <memory>

class QSvgRenderer;

class PictureView : public QWidget {
  Q_OBJECT
 public:
  // KeepAspectRatio: contain (letterboxed); KeepAspectRatioByExpanding: cover (cropped); IgnoreAspectRatio: fill.
  explicit PictureView(QWidget* parent = nullptr, Qt::AspectRatioMode fit = Qt::KeepAspectRatio);
  ~PictureView() override;

  void setPixmap(const QPixmap& pixmap);
  void setSvg(const QString& path);
  void setFit(Qt::AspectRatioMode fit);
  void clear();

  bool hasPicture() const;
  QSize naturalSize() const;  // the picture's own size in logical pixels
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return hasPicture(); }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF targetRect() const;

  Qt::AspectRatioMode fit_;
  QPixmap pixmap_;
  QPixmap scaled_;
  std::unique_ptr<QSvgRenderer> svg_;
};

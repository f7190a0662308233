#pragma once
// A widget that plays a vector animation in a loop while it is visible.
#include "platform/lottie_animation.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace platform {

class LottiePlayer : public QWidget {
  Q_OBJECT
 public:
  // `fit`: KeepAspectRatio fits inside (contain), KeepAspectRatioByExpanding covers and clips,
  // IgnoreAspectRatio stretches.
  explicit LottiePlayer(std::shared_ptr<LottieAnimation> animation, QWidget* parent = nullptr,
                        Qt::AspectRatioMode fit = Qt::KeepAspectRatio);

  bool isValid() const { return animation_ != nullptr; }
  bool isPlaying() const { return timer_.isActive(); }
  int currentFrame() const { return frame_; }
  void setFit(Qt::AspectRatioMode fit);
  QSize sizeHint() const override;

  // What the widget shows now, at its own size (also handy for pictures of the screen).
  QImage currentImage() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void advance();
  QSize renderSize() const;

  std::shared_ptr<LottieAnimation> animation_;
  Qt::AspectRatioMode fit_;
  QTimer timer_;
  QElapsedTimer clock_;
  int frame_ = 0;
  mutable QImage cached_;
  mutable int cachedFrame_ = -1;
};

}  // namespace platform

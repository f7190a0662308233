#pragma once
// The adverts at the top of the distributor list: network pictures in a looping horizontal pager whose
// current page is centred with its neighbours peeking in, moving on by itself at a steady pace.

#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QVariantAnimation;

class AdvertCarousel : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 180;
  static constexpr double kPageFraction = 0.83;  // of the width, per picture
  static constexpr int kAdvanceMs = 10000;
  static constexpr int kAnimationMs = 800;

  // `onTap` gets the address of the picture tapped.
  AdvertCarousel(QStringList urls, std::function<void(const QString& url)> onTap, QWidget* parent = nullptr);

  // The position in pages since the start; it grows without end, the picture shown is it modulo the count.
  double position() const { return position_; }
  // The picture at the centre.
  int currentIndex() const;
  bool isLoaded(int index) const { return !pictures_[size_t(index)].isNull(); }
  // The box of the picture `offsetFromCurrent` pages from the centred one (-1 peeks in on the left).
  QRect pageRect(int offsetFromCurrent) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void scheduleAdvance();
  void animateTo(double target, int durationMs);
  void setPosition(double position);
  int pageWidth() const;
  void updateSpinner();

  QStringList urls_;
  std::function<void(const QString&)> onTap_;
  std::vector<QPixmap> pictures_;
  double position_ = 0.0;
  QPointer<QObject> advance_;  // the pending auto-advance
  QPointer<QVariantAnimation> animation_;
  QVariantAnimation* spin_;   // turns the placeholders' spinners while a picture is missing
  bool pressed_ = false;
  bool dragged_ = false;
  double pressX_ = 0.0;
  double pressPosition_ = 0.0;
};

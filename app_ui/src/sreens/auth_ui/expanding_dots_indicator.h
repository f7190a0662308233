#pragma once
// A row of pill-shaped dots; the dot of the current page stretches and takes the accent colour,
// following a fractional position smoothly while the pages are dragged.
#include <QColor>
#include <QWidget>

class ExpandingDotsIndicator : public QWidget {
  Q_OBJECT
 public:
  static constexpr int dotWidth = 16;
  static constexpr int dotHeight = 10;
  static constexpr int spacing = 8;
  static constexpr double expansion = 3.0;  // the active dot is this many dots wide
  static constexpr int cornerRadius = 16;

  explicit ExpandingDotsIndicator(int count, QWidget* parent = nullptr);

  void setPosition(double page);
  double position() const { return position_; }
  int count() const { return count_; }

  // The width of dot `index` at the current position.
  double dotWidthAt(int index) const;
  // How far dot `index` is towards the active look: 1 for the current page, 0 for the far ones.
  double activeness(int index) const;
  QColor dotColorAt(int index) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int count_;
  double position_ = 0.0;
};

#pragma once
// The narrow layout's figures: pages of a title over a value, each 0.55 of the width, swiped
// sideways, fading out at both edges.
#include "app_ui/src/sreens/dashboard_ui/dashboard_inputs.h"

#include <QScrollArea>

class QLabel;

class FiguresCarousel : public QScrollArea {
  Q_OBJECT
 public:
  static constexpr int carouselHeight = 65;
  static constexpr double pageShare = 0.55;

  explicit FiguresCarousel(QWidget* parent = nullptr);

  void setFigures(const std::array<DashboardFigure, 3>& figures);
  std::array<DashboardFigure, 3> figures() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::array<QLabel*, 3> titles_{};
  std::array<QLabel*, 3> values_{};
  std::array<QWidget*, 3> pages_{};
  QWidget* fade_;
};

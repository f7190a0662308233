#pragma once
// The wide layout's figures: three gradient cards side by side, each at least 170 wide, wrapping onto
// more rows when the width runs short.
#include "app_ui/src/sreens/dashboard_ui/dashboard_inputs.h"

#include <QWidget>

class QLabel;

class SummaryCard : public QWidget {
  Q_OBJECT
 public:
  static constexpr int leastWidth = 170;
  static constexpr int pictureHeight = 50;
  static constexpr int pictureOverhang = 10;  // how far the picture reaches beyond the card's corner

  SummaryCard(QColor from, QColor to, QPixmap picture, QWidget* parent = nullptr);

  void setFigure(const DashboardFigure& figure);
  QString title() const;
  QString value() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor from_, to_;
  QPixmap picture_;
  QLabel* title_;
  QLabel* value_;
};

class SummaryCards : public QWidget {
  Q_OBJECT
 public:
  explicit SummaryCards(QWidget* parent = nullptr);

  void setFigures(const std::array<DashboardFigure, 3>& figures);
  const std::array<SummaryCard*, 3>& cards() const { return cards_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int perRow(int width) const;

  std::array<SummaryCard*, 3> cards_{};
};

#pragma once
// A small spinning arc shown while something loads. It turns only while visible.
#include <QWidget>

class QVariantAnimation;

class ActivityIndicator : public QWidget {
  Q_OBJECT
 public:
  explicit ActivityIndicator(int diameter, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  int diameter_;
  QVariantAnimation* turn_;
};

#pragma once
// Lays its items out left to right and starts a new line when the next one does not fit: chips that
// wrap when the width runs out.

#include <QLayout>

#include <vector>

class FlowLayout : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent = nullptr);
  ~FlowLayout() override;

  // Space between wrapped lines.
  void setLineSpacing(int pixels);

  void addItem(QLayoutItem* item) override { items_.push_back(item); }
  int count() const override { return int(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
  QSize sizeHint() const override { return minimumSize(); }
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  static constexpr int kGap = 8;

  // Places the items in `rect` (when `place`); gives the height they take.
  int arrange(const QRect& rect, bool place) const;

  std::vector<QLayoutItem*> items_;
  int lineSpacing_ = 16;
};

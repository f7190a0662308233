#include "app_ui/src/sreens/orders_ui/status_chips.h"

#include "app_ui/theme/color_scheme.h"

#include <QLayout>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

// Lays its items out left to right and starts a new line when the next one does not fit.
class StatusChipFlow : public QLayout {
 public:
  explicit StatusChipFlow(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
  ~StatusChipFlow() override {
    while (QLayoutItem* item = takeAt(0)) delete item;
  }

  void setLineSpacing(int pixels) {
    lineSpacing_ = pixels;
    invalidate();
  }

  void addItem(QLayoutItem* item) override { items_.push_back(item); }
  int count() const override { return int(items_.size()); }
  QLayoutItem* itemAt(int index) const override {
    return index >= 0 && index < count() ? items_[std::size_t(index)] : nullptr;
  }
  QLayoutItem* takeAt(int index) override {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[std::size_t(index)];
    items_.erase(items_.begin() + index);
    return item;
  }
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
  QSize sizeHint() const override { return minimumSize(); }
  QSize minimumSize() const override {
    QSize size;
    for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
    return size;
  }
  void setGeometry(const QRect& rect) override {
    QLayout::setGeometry(rect);
    arrange(rect, true);
  }

 private:
  static constexpr int kGap = 8;

  // Places the items in `rect` (when `place`); gives the height they take.
  int arrange(const QRect& rect, bool place) const {
    int x = rect.x();
    int y = rect.y();
    int lineHeight = 0;
    for (QLayoutItem* item : items_) {
      const QSize hint = item->sizeHint();
      if (x > rect.x() && x + hint.width() > rect.right() + 1) {
        x = rect.x();
        y += lineHeight + lineSpacing_;
        lineHeight = 0;
      }
      if (place) item->setGeometry(QRect(QPoint(x, y), hint));
      x += hint.width() + kGap;
      lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y();
  }

  std::vector<QLayoutItem*> items_;
  int lineSpacing_ = 16;
};

QString chipStyle(bool chosen) {
  const QString cyan = QColor::fromRgba(AppColors::accent).name();
  return chosen ? QStringLiteral("QPushButton { background: %1; border: 1px solid %1; border-radius: 14px;"
                                 " padding: 4px 12px; color: white; }")
                      .arg(cyan)
                : QStringLiteral("QPushButton { background: transparent; border: 1px solid grey; border-radius: 14px;"
                                 " padding: 4px 12px; }");
}

}  // namespace

StatusChips::StatusChips(std::function<void(OrderStatus)> onChosen, std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent), onChosen_(std::move(onChosen)), onRefresh_(std::move(onRefresh)) {
  setObjectName(QStringLiteral("OrderStatusChips"));
  auto* flow = new StatusChipFlow(this);
  flow_ = flow;
  for (const OrderStatus status : kOrderStatuses) {
    auto* chip = new QPushButton(orderStatusText(status), this);
    chip->setObjectName(QStringLiteral("OrderStatusChip_") + orderStatusText(status));
    chip->setCursor(Qt::PointingHandCursor);
    connect(chip, &QPushButton::clicked, this, [this, status] {
      if (onChosen_) onChosen_(status);
    });
    flow->addWidget(chip);
    chips_.push_back(chip);
  }
  refresh_ = new QToolButton(this);
  refresh_->setObjectName(QStringLiteral("OrdersRefresh"));
  refresh_->setText(QStringLiteral("Refresh"));
  refresh_->setToolTip(QStringLiteral("Refresh (F5)"));
  connect(refresh_, &QToolButton::clicked, this, [this] {
    if (onRefresh_) onRefresh_();
  });
  flow->addWidget(refresh_);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  setChosen(OrderStatus::all);
}

void StatusChips::setChosen(OrderStatus status) {
  if (chosen_ == status) return;  // restyling re-polishes every chip
  chosen_ = status;
  for (std::size_t i = 0; i < chips_.size(); ++i) chips_[i]->setStyleSheet(chipStyle(kOrderStatuses[i] == status));
}

void StatusChips::setLineSpacing(int pixels) { static_cast<StatusChipFlow*>(flow_)->setLineSpacing(pixels); }

QPushButton* StatusChips::chip(OrderStatus status) const {
  const auto at = std::find(kOrderStatuses.begin(), kOrderStatuses.end(), status);
  return chips_[std::size_t(at - kOrderStatuses.begin())];
}

/*
 * Builds a wrapping row with one button per order status and a refresh button, and restyles the
 * status buttons when the choice changes. A click on a status only reports it through the
 * callback; the filled chip moves when setChosen is called.
 */
#include "app_ui/src/sreens/orders_ui/status_chips.h"

#include "app_ui/src/shared/lists/chip_style.h"
#include "app_ui/src/shared/lists/flow_layout.h"

#include <QLayout>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

StatusChips::StatusChips(std::function<void(OrderStatus)> onChosen, std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent), onChosen_(std::move(onChosen)), onRefresh_(std::move(onRefresh)) {
  setObjectName(QStringLiteral("OrderStatusChips"));
  auto* flow = new FlowLayout(this);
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
  // chosen_ is still empty here, so this call gets past the early return in setChosen and gives
  // every chip its first style.
  setChosen(OrderStatus::all);
}

void StatusChips::setChosen(OrderStatus status) {
  if (chosen_ == status) return;  // restyling re-polishes every chip
  chosen_ = status;
  for (std::size_t i = 0; i < chips_.size(); ++i) chips_[i]->setStyleSheet(chipStyle(kOrderStatuses[i] == status));
}

// The cast holds because the constructor stores a FlowLayout in flow_.
void StatusChips::setLineSpacing(int pixels) { static_cast<FlowLayout*>(flow_)->setLineSpacing(pixels); }

QPushButton* StatusChips::chip(OrderStatus status) const {
  // Chips were added in the order of kOrderStatuses, so a status's position there is its chip's
  // index; `status` must be one of them.
  const auto at = std::find(kOrderStatuses.begin(), kOrderStatuses.end(), status);
  return chips_[std::size_t(at - kOrderStatuses.begin())];
}

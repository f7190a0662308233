/*
 * Keeps the inputs and the chosen period in one place and hands them to both layouts, of which a
 * stack shows one. setInputs() and setGraphType() store their value and then redraw(), which also
 * updates the hidden layout, so switching needs no transfer of data. A period chosen in either
 * layout comes back through the shared actions to setGraphType() and so reaches both.
 */
#include "app_ui/src/sreens/dashboard_ui/ui_main_dashboard.h"

#include "configuration/src/context_utils.h"

#include <QVBoxLayout>

UIMainDashboard::UIMainDashboard(std::function<void(const QString& route)> onNavigate, std::function<void()> onRefresh,
                                 QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("UIMainDashboard"));
  const DashboardActions actions{std::move(onNavigate), std::move(onRefresh), [this](GraphType type) { setGraphType(type); }};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  layouts_ = new QStackedWidget(this);
  mobile_ = new UIMainMobileDashboard(actions, layouts_);
  desktop_ = new UIMainDesktopDashboard(actions, layouts_);
  layouts_->addWidget(mobile_);
  layouts_->addWidget(desktop_);
  column->addWidget(layouts_);
  followWidth();
  redraw();
}

void UIMainDashboard::setInputs(DashboardInputs inputs) {
  inputs_ = std::move(inputs);
  redraw();
}

void UIMainDashboard::setGraphType(GraphType type) {
  graphType_ = type;
  redraw();
}

bool UIMainDashboard::isDesktop() const { return layouts_->currentWidget() == desktop_; }

void UIMainDashboard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  followWidth();
}

void UIMainDashboard::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Checks again on showing, since the dashboard may have been put into another window after its
  // construction, and window() then gives a different width.
  followWidth();
}

// The layout follows the window's width, not the dashboard's own (the side panel takes a part of it).
void UIMainDashboard::followWidth() {
  const bool desktop = SrceenType::type(window()->width()) == SrceenType::desktop;
  layouts_->setCurrentWidget(desktop ? static_cast<QWidget*>(desktop_) : mobile_);
}

void UIMainDashboard::redraw() {
  mobile_->setInputs(inputs_, graphType_);
  desktop_->setInputs(inputs_, graphType_);
}

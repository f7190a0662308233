/*
 * Builds the narrow dashboard page and links its parts to the owner's actions and the latest
 * inputs. setInputs() keeps a copy of the inputs and passes each part its share; taps come later
 * and read that copy to decide whether a dialog may open or an export may run. A period chosen in
 * the dialog goes to the owner through onGraphTypeChanged and shows here once the owner calls
 * setInputs() again.
 */
#include "app_ui/src/sreens/dashboard_ui/ui_main_mobile_dashboard.h"

#include "app_ui/gen/assets_gen.h"
#include "app_ui/src/shared/image_display/picture_view.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/dashboard_ui/business_card.h"
#include "app_ui/src/sreens/dashboard_ui/dashboard_icons.h"
#include "app_ui/src/sreens/dashboard_ui/figures_carousel.h"
#include "app_ui/src/sreens/dashboard_ui/mobile_graph_tile.h"
#include "app_ui/src/sreens/dashboard_ui/month_graph.h"
#include "app_ui/src/sreens/dashboard_ui/quick_actions.h"
#include "app_ui/src/sreens/dashboard_ui/switch_graph.h"
#include "app_ui/theme/theme_switcher.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kLogoWidth = 200;
}

UIMainMobileDashboard::UIMainMobileDashboard(DashboardActions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("UIMainMobileDashboard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(8);

  auto* top = new QHBoxLayout;
  PictureView* logo = Assets::images::nameLogo.image({.width = kLogoWidth}, this);
  logo->setObjectName(QStringLiteral("DashboardLogo"));
  logo->setFixedSize(kLogoWidth, kLogoWidth / 4);  // the logo is four times as wide as high
  top->addWidget(logo);
  top->addStretch(1);
  notifications_ = new QToolButton(this);
  notifications_->setObjectName(QStringLiteral("DashboardNotifications"));
  notifications_->setAutoRaise(true);
  notifications_->setIconSize(QSize(26, 26));
  notifications_->setToolTip(QStringLiteral("Notifications"));
  // The bell is drawn in the text colour of the moment, so it must be redrawn on every theme
  // change. The direct call below supplies the first icon, as the signal reports changes only.
  const auto paintBell = [this] { notifications_->setIcon(DashboardIcons::bell(palette().color(QPalette::WindowText), 26)); };
  paintBell();
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, paintBell);
  connect(notifications_, &QToolButton::clicked, this, [this] {
    if (actions_.onNavigate) actions_.onNavigate(QStringLiteral("/notifications"));
  });
  top->addWidget(notifications_);
  column->addLayout(top);

  // Reads actions_ from here on, because the parameter was already moved from in the initializer
  // list. The card gets its refresh callback now, while the branch switcher is looked up in
  // inputs_ at the tap.
  businessCard_ = new BusinessCard([this] { openSwitchBranch(); }, actions_.onRefresh, this);
  column->addWidget(businessCard_);

  quickActions_ = new QuickActions(actions_.onNavigate, this);
  column->addWidget(quickActions_);

  figures_ = new FiguresCarousel(this);
  column->addWidget(figures_);

  graphTile_ = new MobileGraphTile(this);
  connect(graphTile_, &QAbstractButton::clicked, this, &UIMainMobileDashboard::openGraphChooser);
  exportCsv_ = dailySalesExportButton(this);
  connect(exportCsv_, &QToolButton::clicked, this, [this] {
    if (inputs_.onExportDailySales) inputs_.onExportDailySales();
  });
  auto* graphHeading = new QHBoxLayout;
  graphHeading->addWidget(graphTile_, 1);
  graphHeading->addWidget(exportCsv_, 0, Qt::AlignVCenter);
  column->addLayout(graphHeading);

  graph_ = new MonthGraph(this);
  column->addWidget(graph_, 1);
}

void UIMainMobileDashboard::setInputs(const DashboardInputs& inputs, GraphType graphType) {
  // Copied because the handlers run long after this call, when the caller's object may be gone.
  inputs_ = inputs;
  graphType_ = graphType;
  businessCard_->setInputs(inputs.businessInfo, inputs.isLoading, inputs.isError);
  quickActions_->setInputs(inputs.showPos, inputs.showManageStock);
  figures_->setFigures(mobileFigures(inputs.analytics));
  graphTile_->setInputs(graphType, false);
  // An empty function converts to false, which hides the button; the heading beside it then takes
  // the whole row.
  exportCsv_->setVisible(bool(inputs.onExportDailySales));
  graph_->setInputs(inputs.isLoading, inputs.isError, dailySalesOf(inputs.analytics), graphType);
}

void UIMainMobileDashboard::openSwitchBranch() {
  // Two cases end without a dialog: the inputs carry no switcher, or the switcher returns no
  // widget.
  if (!inputs_.switchBranch) return;
  QWidget* content = inputs_.switchBranch();
  if (!content) return;
  openAdialog(this, content);
}

void UIMainMobileDashboard::openGraphChooser() {
  // Tested here and not by disabling the tile, so direct calls of this method are covered as well
  // as taps.
  if (inputs_.isLoading || inputs_.isError) return;
  // Uses the window's size, not this page's, because the dialog covers the whole window.
  // graphType_ from the last setInputs() decides which option is marked.
  SwitchGraph::show(this, window()->size(), graphType_, actions_.onGraphTypeChanged);
}

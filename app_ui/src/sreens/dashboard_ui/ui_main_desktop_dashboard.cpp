/*
 * Builds the wide dashboard page once and afterwards refreshes it from setInputs(). The buttons
 * report to the callbacks in actions_ or onExport_ and change nothing on the page themselves; the
 * owner answers with another setInputs(), which moves the highlight, the progress and the figures.
 * The refresh icon depends on both the last error state and the theme, so paintRefresh() runs
 * after either changes.
 */
#include "app_ui/src/sreens/dashboard_ui/ui_main_desktop_dashboard.h"

#include "app_ui/src/sreens/dashboard_ui/activity_indicator.h"
#include "app_ui/src/sreens/dashboard_ui/dashboard_icons.h"
#include "app_ui/src/sreens/dashboard_ui/export_button.h"
#include "app_ui/src/sreens/dashboard_ui/mobile_graph_tile.h"
#include "app_ui/src/sreens/dashboard_ui/month_graph.h"
#include "app_ui/src/sreens/dashboard_ui/summary_cards.h"
#include "app_ui/theme/color_scheme.h"
#include "app_ui/theme/theme_app_colors.h"
#include "app_ui/theme/theme_switcher.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

GraphTypeCard::GraphTypeCard(GraphType type, QWidget* parent) : QAbstractButton(parent), type_(type) {
  setObjectName(QStringLiteral("GraphTypeCard"));
  setText(graphTypeName(type).toUpper());
  setFixedSize(100, 50);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void GraphTypeCard::setCurrent(bool current) {
  current_ = current;
  update();
}

void GraphTypeCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool dark = isDarkMode();
  // The inset leaves room for the outline: a pen 1.5 wide reaches 0.75 beyond the box and would be
  // clipped at the widget's edge.
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  // Focus and selection are drawn independently, so a card can show the outline, the fill, or
  // both.
  painter.setPen(hasFocus() ? QPen(QColor::fromRgba(dark ? AppColors::accent : AppColors::brand), 1.5) : Qt::NoPen);
  painter.setBrush(current_ ? QColor::fromRgba(AppColors::brand) : ThemeAppColors::cardBg(dark));
  painter.drawRoundedRect(box, 10, 10);
  QFont font = painter.font();
  font.setPixelSize(14);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(current_ ? QColor(Qt::white) : palette().color(QPalette::WindowText));
  painter.drawText(box, Qt::AlignCenter, text());
}

UIMainDesktopDashboard::UIMainDesktopDashboard(DashboardActions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("UIMainDesktopDashboard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 16, 24, 16);
  column->setSpacing(14);

  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  auto* title = new QLabel(QStringLiteral("Today's Overview"), this);
  title->setObjectName(QStringLiteral("DashboardOverviewTitle"));
  QFont titleFont = title->font();
  titleFont.setPixelSize(18);
  titleFont.setBold(true);
  title->setFont(titleFont);
  header->addWidget(title);
  progress_ = new ActivityIndicator(18, this);
  header->addWidget(progress_);
  header->addStretch(1);
  refresh_ = new QToolButton(this);
  refresh_->setObjectName(QStringLiteral("DashboardRefresh"));
  refresh_->setAutoRaise(true);
  refresh_->setIconSize(QSize(24, 24));
  refresh_->setToolTip(QStringLiteral("Refresh"));
  connect(refresh_, &QToolButton::clicked, this, [this] {
    if (actions_.onRefresh) actions_.onRefresh();
  });
  // The icon is rendered in a fixed colour and does not follow the palette by itself, so a theme
  // change has to draw it again.
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, &UIMainDesktopDashboard::paintRefresh);
  header->addWidget(refresh_);
  exportCsv_ = dailySalesExportButton(this);
  // Connected once; the handler looks at onExport_ at the time of the click and so uses the
  // callback of the latest inputs.
  connect(exportCsv_, &QToolButton::clicked, this, [this] {
    if (onExport_) onExport_();
  });
  header->addWidget(exportCsv_);
  column->addLayout(header);

  summary_ = new SummaryCards(this);
  column->addWidget(summary_);

  graphTile_ = new MobileGraphTile(this);
  column->addWidget(graphTile_);

  auto* graphRow = new QHBoxLayout;
  graphRow->setSpacing(16);
  graph_ = new MonthGraph(this);
  graphRow->addWidget(graph_, 1);
  auto* choices = new QVBoxLayout;
  choices->setSpacing(10);
  for (GraphType type : allGraphTypes) {
    auto* card = new GraphTypeCard(type, this);
    // The card does not mark itself. The mark moves when the owner passes the new type to
    // setInputs(), which keeps the cards and the graph on the same period.
    connect(card, &QAbstractButton::clicked, this, [this, type] {
      if (actions_.onGraphTypeChanged) actions_.onGraphTypeChanged(type);
    });
    choices->addWidget(card);
    typeCards_.push_back(card);
  }
  choices->addStretch(1);
  graphRow->addLayout(choices);
  // The stretch gives the graph's row the height left over by the rows above.
  column->addLayout(graphRow, 1);
}

void UIMainDesktopDashboard::setInputs(const DashboardInputs& inputs, GraphType graphType) {
  // Has to be stored before paintRefresh() below, which reads it to pick the icon's colour.
  isError_ = inputs.isError;
  progress_->setVisible(inputs.isLoading);
  // Hidden while there is neither an error nor any data, as during a first load. With older
  // analytics present the button stays visible during a reload, next to the progress indicator.
  refresh_->setVisible(inputs.isError || inputs.analytics.has_value());
  paintRefresh();
  onExport_ = inputs.onExportDailySales;
  exportCsv_->setVisible(bool(onExport_));
  summary_->setFigures(desktopFigures(inputs.analytics));
  graphTile_->setInputs(graphType, true);
  graph_->setInputs(inputs.isLoading, inputs.isError, dailySalesOf(inputs.analytics), graphType);
  // Compares every card with the type, so the previous mark is cleared in the same pass that sets
  // the new one.
  for (GraphTypeCard* card : typeCards_) card->setCurrent(card->type() == graphType);
}

// Asks whether the indicator itself was hidden. isVisible() would also be false whenever the whole
// page is not on screen, for instance while the narrow layout is shown.
bool UIMainDesktopDashboard::showsProgress() const { return !progress_->isHidden(); }

// Red after a failure; otherwise black, or the text colour on the dark theme where black would vanish.
void UIMainDesktopDashboard::paintRefresh() {
  const QColor color = isError_ ? QColor(0xE5, 0x39, 0x35) : (isDarkMode() ? palette().color(QPalette::WindowText) : QColor(Qt::black));
  refresh_->setIcon(DashboardIcons::refresh(color, 24));
}

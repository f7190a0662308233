/*
 * A button made of child widgets: two labels and an arrow show its content, while the button
 * itself only handles the click. The constructor ends by calling setInputs with the month and the
 * narrow layout, so the texts are never blank, and later calls overwrite them.
 */
#include "app_ui/src/sreens/dashboard_ui/mobile_graph_tile.h"

#include "app_ui/src/sreens/dashboard_ui/down_arrow.h"
#include "app_ui/theme/style_selectors.h"
#include "configuration/src/common_data.h"
#include "configuration/src/week_number.h"
#include "platform/clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

MobileGraphTile::MobileGraphTile(QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("MobileGraphTile"));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 4, 0, 4);
  column->setSpacing(2);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("GraphTileTitle"));
  setStyleProperty(title_, StyleSelectors::textRole, QStringLiteral("grey"));
  column->addWidget(title_);
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("GraphTileHeading"));
  QFont headingFont = heading_->font();
  headingFont.setPixelSize(24);
  headingFont.setBold(true);
  heading_->setFont(headingFont);
  row->addWidget(heading_);
  arrow_ = new DownArrow(20, this);
  row->addWidget(arrow_, 0, Qt::AlignVCenter);
  row->addStretch(1);
  column->addLayout(row);
  setInputs(GraphType::month, false);
}

void MobileGraphTile::setInputs(GraphType graphType, bool isDesktop) {
  // The date is taken at the time of this call, so the heading moves on to a new week or month
  // only when setInputs runs again.
  const QDate today = platform::Clock::today();
  title_->setText(QStringLiteral("Sales report of current ") + graphTypeName(graphType));
  heading_->setText(graphType == GraphType::month ? monthName(today.month())
                                                  : QStringLiteral("Week ") + QString::number(weekNumber(today)));
  arrow_->setVisible(!isDesktop);
  setCursor(isDesktop ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

QString MobileGraphTile::title() const { return title_->text(); }
QString MobileGraphTile::heading() const { return heading_->text(); }
// Asks for the arrow's own hidden flag, since isVisible would also be false while the tile or its
// window is not shown.
bool MobileGraphTile::showsArrow() const { return !arrow_->isHidden(); }

// QAbstractButton leaves this pure virtual, so it must be defined; an empty body is enough because
// the children paint themselves.
void MobileGraphTile::paintEvent(QPaintEvent*) {}

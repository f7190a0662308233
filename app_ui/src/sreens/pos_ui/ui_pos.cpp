/*
 * Frames the three tab contents with a title row, a sync notice and a tab bar, and switches
 * between them. The tab bar holds the current tab: code and clicks both change it there, and its
 * signal turns the page, so tab and page indexes must stay in step. The cart badge floats over the
 * tab bar outside any layout, so it is placed again by hand whenever the count or the geometry
 * changes.
 */
#include "app_ui/src/sreens/pos_ui/ui_pos.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "configuration/src/context_utils.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
constexpr int kBadgeSize = 18;
}

UIPos::UIPos(QWidget* productsTab, QWidget* checkoutTab, QWidget* historyTab, std::function<void()> goBack,
             QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("UIPos"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  back_ = backIcon(std::move(goBack), this);
  back_->setObjectName(QStringLiteral("PosBack"));
  backSpacer_ = new QWidget(this);  // keeps the title centred while the back button shows
  // Same size as the back button, and shown and hidden together with it, so the two stretches stay
  // equal and the title does not shift.
  backSpacer_->setFixedSize(back_->sizeHint());
  auto* title = new QLabel(QStringLiteral("POINT OF SALE"), this);
  title->setObjectName(QStringLiteral("PosTitle"));
  QFont titleFont = title->font();
  titleFont.setPixelSize(12);
  title->setFont(titleFont);
  header->addWidget(back_);
  header->addStretch();
  header->addWidget(title);
  header->addStretch();
  header->addWidget(backSpacer_);
  column->addLayout(header);

  waiting_ = new QLabel(this);
  waiting_->setObjectName(QStringLiteral("PosWaitingToSync"));
  waiting_->setAlignment(Qt::AlignCenter);
  // Amber reads as "pending" on both themes; the text stays dark on it.
  waiting_->setStyleSheet(QStringLiteral("QLabel#PosWaitingToSync { background: #FFB300; color: #212121;"
                                         " border-radius: 10px; padding: 2px 12px;"
                                         " font-size: 12px; font-weight: 600; }"));
  waiting_->hide();
  column->addWidget(waiting_, 0, Qt::AlignHCenter);

  tabBar_ = new QTabBar(this);
  tabBar_->setObjectName(QStringLiteral("PosTabBar"));
  tabBar_->setExpanding(true);
  tabBar_->setDrawBase(false);
  for (const char* label : {"Products", "Checkout", "History"}) tabBar_->addTab(QString::fromLatin1(label));
  // The tab bar can be laid out again without this widget being resized, so its own events are
  // watched too.
  tabBar_->installEventFilter(this);
  column->addWidget(tabBar_);

  // A child of the tab bar, so the tab rectangles can be used as its coordinates directly.
  badge_ = new QLabel(tabBar_);
  badge_->setObjectName(QStringLiteral("PosCartBadge"));
  badge_->setAlignment(Qt::AlignCenter);
  badge_->setFixedSize(kBadgeSize, kBadgeSize);
  badge_->setStyleSheet(QStringLiteral("QLabel { background: #2E7D32; color: white; border-radius: %1px;"
                                       " font-size: 10px; font-weight: 600; }")
                            .arg(kBadgeSize / 2));
  badge_->hide();

  pages_ = new QStackedWidget(this);
  pages_->setObjectName(QStringLiteral("PosTabs"));
  // The order must match the Tab enum, because a tab's index is used as the page's index.
  for (QWidget* tab : {productsTab, checkoutTab, historyTab}) pages_->addWidget(tab);
  column->addWidget(pages_, 1);
  connect(tabBar_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
  applyWidth();
}

void UIPos::setCartCount(int count) {
  cartCount_ = count;
  badge_->setText(QString::number(count));
  badge_->setVisible(count > 0);
  placeBadge();
}

void UIPos::setWaitingToSync(int count) {
  waiting_->setText(count == 1 ? QStringLiteral("1 sale waiting to sync")
                               : QStringLiteral("%1 sales waiting to sync").arg(count));
  waiting_->setVisible(count > 0);
}

void UIPos::setCurrentTab(Tab tab) { tabBar_->setCurrentIndex(tab); }

UIPos::Tab UIPos::currentTab() const { return Tab(tabBar_->currentIndex()); }

void UIPos::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyWidth();
  placeBadge();
}

bool UIPos::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed: it goes on to the tab bar afterwards.
  if (watched == tabBar_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) placeBadge();
  return QWidget::eventFilter(watched, event);
}

// Sets the badge just right of the centred "Checkout" text. With the tab's centre at (150, 20) and
// a text 60 wide, the badge's left edge is at 150 + 30 + 4 = 184 and its top at 20 - 9 = 11.
void UIPos::placeBadge() {
  const QRect tab = tabBar_->tabRect(checkout);
  const int textWidth = tabBar_->fontMetrics().horizontalAdvance(tabBar_->tabText(checkout));
  badge_->move(tab.center().x() + textWidth / 2 + 4, tab.center().y() - kBadgeSize / 2);
  badge_->raise();
}

// Measures the top-level window rather than this widget, which may fill only part of it.
void UIPos::applyWidth() {
  // The back arrow only on narrow windows; wide ones navigate from the side panel.
  const bool narrow = SrceenType::type(window()->width()) == SrceenType::mobile;
  back_->setVisible(narrow);
  backSpacer_->setVisible(narrow);
}

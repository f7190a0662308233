/*
 * Shows the branches as clickable tiles, or a placeholder while they load, or an error with a
 * retry button. setInputs stores the new value and calls rebuild, which throws away the old body
 * and makes a new one for the current state. Tiles therefore never change their selection: a new
 * current branch means new tiles. Clicks leave through onSelect_ and onRetry_, and nothing here
 * changes the selection until the owner calls setInputs again.
 */
#include "app_ui/src/sreens/root_ui/ui_switch_branch.h"

#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/theme/color_scheme.h"
#include "app_ui/theme/style_selectors.h"
#include "app_ui/theme/theme_switcher.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Used both for a tile's own height and for the height of the scroll area, which have to agree for
// short lists to fit without scrolling.
constexpr int kBranchTileHeight = 48;
constexpr int kWidth = 320;
constexpr int kMaxListHeight = 420;
}  // namespace

BranchTile::BranchTile(const QString& title, bool selected, QWidget* parent)
    : QAbstractButton(parent), selected_(selected) {
  setObjectName(QStringLiteral("BranchTile"));
  setText(title);
  setProperty("selected", selected);
  setCursor(Qt::PointingHandCursor);
  // The fixed vertical policy holds the tile to the height from sizeHint, while its width follows
  // the column.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QFont f = font();
  f.setPixelSize(16);
  setFont(f);
}

// The extra 32 is the 16 pixels that paintEvent leaves free on either side of the text, so a title
// 100 wide asks for 132 by 48.
QSize BranchTile::sizeHint() const { return QSize(fontMetrics().horizontalAdvance(text()) + 32, kBranchTileHeight); }

void BranchTile::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void BranchTile::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

// Paints from the theme that is current at the time of painting. The wash is twice as strong while
// pressed (0.12) as under the pointer or with keyboard focus (0.06).
void BranchTile::paintEvent(QPaintEvent*) {
  const ColorScheme& colors = ThemeSwitcher::instance().current().colors;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (hovered_ || isDown() || hasFocus()) {
    QColor wash = colors.onSurface;
    wash.setAlphaF(isDown() ? 0.12f : 0.06f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
  }
  painter.setPen(selected_ ? QColor::fromRgba(AppColors::accent) : colors.onSurface);
  painter.setFont(font());
  const QRect textBox = rect().adjusted(16, 0, -16, 0);
  // A title wider than the box ends in an ellipsis, as the list has no horizontal scroll bar to
  // reach the rest.
  painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
}

UISwitchBranch::UISwitchBranch(std::function<void(const Branch&)> onSelect, std::function<void()> onRetry,
                               QWidget* parent)
    : QWidget(parent), onSelect_(std::move(onSelect)), onRetry_(std::move(onRetry)), layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("UISwitchBranch"));
  setMinimumWidth(kWidth);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  rebuild();
}

void UISwitchBranch::setInputs(const AsyncValue<BranchList>& branches, std::optional<qint64> currentBranchId) {
  // Equal inputs keep the present widgets, and with them the scroll position and keyboard focus
  // that a rebuild would lose.
  if (built_ && branches == branches_ && currentBranchId == currentBranchId_) return;
  branches_ = branches;
  currentBranchId_ = currentBranchId;
  rebuild();
}

void UISwitchBranch::rebuild() {
  built_ = true;
  // The pointers are dropped before their widgets go, so tiles() does not hand out tiles of the
  // discarded body.
  tiles_.clear();
  if (body_) {
    layout_->removeWidget(body_);
    // Deletion waits for the event loop because a rebuild may be started from a click on a tile or
    // on "Retry" inside this body; deleting at once would destroy the button while its signal is
    // still running.
    body_->deleteLater();
  }
  // Exactly one of the three functions makes the new body: the first for a list, the second while
  // waiting, the third after a failure.
  body_ = branches_.when(
      [this](const BranchList& list) -> QWidget* {
        auto* box = new QWidget(this);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        auto* heading = new QLabel(QStringLiteral("All branches"), box);
        heading->setObjectName(QStringLiteral("AllBranchesHeading"));
        QFont f = heading->font();
        f.setPixelSize(18);
        f.setWeight(QFont::DemiBold);
        heading->setFont(f);
        heading->setContentsMargins(16, 4, 16, 8);
        column->addWidget(heading);

        auto* tiles = new QWidget;
        auto* tileColumn = new QVBoxLayout(tiles);
        tileColumn->setContentsMargins(0, 0, 0, 0);
        tileColumn->setSpacing(0);
        for (const Branch& branch : list) {
          // Only a missing name becomes "NA"; a name that is present but empty stays empty.
          const QString title = branch.name.value_or(QStringLiteral("NA"));
          auto* tile = new BranchTile(title, currentBranchId_ == branch.id, tiles);
          // The branch is captured by value, since `list` is only a reference and the click comes
          // long after this function has returned.
          connect(tile, &QAbstractButton::clicked, this, [this, branch] {
            if (onSelect_) onSelect_(branch);
          });
          tileColumn->addWidget(tile);
          tiles_.push_back(tile);
        }
        // A business with many branches scrolls instead of growing past the window.
        auto* scroll = new QScrollArea(box);
        scroll->setObjectName(QStringLiteral("BranchList"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(tiles);
        scroll->viewport()->setAutoFillBackground(false);
        tiles->setAutoFillBackground(false);
        // Three branches give 3 * 48 + 2 = 146; nine would give 434 and are held at 420, from
        // where the list scrolls. An empty list leaves a height of 2 under the heading.
        scroll->setFixedHeight(std::min(kMaxListHeight, int(list.size()) * kBranchTileHeight + 2));
        column->addWidget(scroll);
        return box;
      },
      [this]() -> QWidget* {
        QWidget* placeholder = loadingScreen(false, this);
        placeholder->setMinimumHeight(140);
        return placeholder;
      },
      [this](std::exception_ptr, const QString&) -> QWidget* {
        auto* box = new QWidget(this);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(16, 16, 16, 16);
        auto* text = new QLabel(QStringLiteral("Unable to load branches"), box);
        text->setObjectName(QStringLiteral("BranchesError"));
        text->setAlignment(Qt::AlignCenter);
        setStyleProperty(text, StyleSelectors::textRole, QStringLiteral("error"));
        auto* retry = new QPushButton(QStringLiteral("Retry"), box);
        retry->setObjectName(QStringLiteral("BranchesRetry"));
        setStyleProperty(retry, StyleSelectors::textButton, true);
        // Only asks the owner to fetch again; the error stays until setInputs brings a different
        // value.
        connect(retry, &QPushButton::clicked, this, [this] {
          if (onRetry_) onRetry_();
        });
        column->addWidget(text);
        column->addWidget(retry, 0, Qt::AlignHCenter);
        return box;
      });
  layout_->addWidget(body_);
}

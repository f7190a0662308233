/*
 * Draws a clickable box with an optional logo beside two lines of text. Everything is measured at
 * a natural size first, and the painter then shrinks the whole drawing to the room given. sizeHint
 * and paintEvent both start from naturalSize, so the paddings, fonts and row heights used in
 * painting must match the ones counted there. New names or a new logo change that size, which is
 * why their setters call updateGeometry as well as update.
 */
#include "app_ui/src/sreens/root_ui/business_box.h"

#include "app_ui/src/shared/image_display/network_image_cache.h"
#include "app_ui/theme/color_scheme.h"
#include "app_ui/theme/theme_switcher.h"

#include <QFontMetrics>
#include <QtMath>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr int kBusinessBoxPadding = 8;
constexpr int kArrow = 24;
constexpr qreal kRadius = 6;
}  // namespace

BusinessBox::BusinessBox(QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("BusinessBox"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  // Maximum makes the size hint the upper limit: a layout may shrink the box but not stretch it.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, qOverload<>(&QWidget::update));
}

void BusinessBox::setNames(const QString& businessName, const QString& branchName) {
  if (businessName_ == businessName && branchName_ == branchName) return;
  businessName_ = businessName;
  branchName_ = branchName;
  setAccessibleName(businessName + QLatin1Char(' ') + branchName);
  updateGeometry();
  update();
}

void BusinessBox::setLogoUrl(const QString& url) {
  if (url == logoUrl_) return;
  logoUrl_ = url;
  // The old logo goes at once, so it isn't shown beside the new names while the next one loads. An
  // empty address stops after this, leaving the box without a logo.
  logo_ = QPixmap();
  updateGeometry();
  update();
  if (url.isEmpty()) return;
  NetworkImageCache::instance().load(QUrl(url), this, [this, url](const QPixmap& picture) {
    if (url != logoUrl_) return;  // a logo asked for earlier
    logo_ = picture;
    updateGeometry();
    update();
  });
}

// The logo is a square as tall as the two lines of text.
int BusinessBox::logoSide() const {
  // Zero also tells naturalSize and paintEvent to leave out the logo's padding.
  if (logo_.isNull()) return 0;
  return QFontMetrics(businessFont()).height() + std::max(QFontMetrics(branchFont()).height(), kArrow);
}

QFont BusinessBox::businessFont() const {
  QFont f = font();
  f.setPixelSize(18);
  f.setWeight(QFont::Bold);
  return f;
}

QFont BusinessBox::branchFont() const {
  QFont f = font();
  f.setPixelSize(15);
  f.setWeight(QFont::Light);
  return f;
}

QSize BusinessBox::naturalSize() const {
  const QFontMetrics business(businessFont());
  const QFontMetrics branch(branchFont());
  const int top = business.horizontalAdvance(businessName_);
  const int bottom = branch.horizontalAdvance(branchName_) + kArrow;
  const int height = business.height() + std::max(branch.height(), kArrow);
  const int logo = logoSide() ? logoSide() + kBusinessBoxPadding : 0;
  return QSize(logo + std::max(top, bottom) + 2 * kBusinessBoxPadding, height + 2 * kBusinessBoxPadding);
}

// The box scales down as a whole to fit a lower maximum height (the header's), keeping its proportions.
qreal BusinessBox::fitScale(const QSize& room) const {
  const QSize natural = naturalSize();
  // The tighter side decides, and 1.0 keeps the box from growing: 120 x 62 in a room of 120 x 31
  // gives 0.5. The natural size includes the paddings and the arrow, so neither division is by
  // zero.
  return std::min({1.0, qreal(room.width()) / natural.width(), qreal(room.height()) / natural.height()});
}

QSize BusinessBox::sizeHint() const {
  const QSize natural = naturalSize();
  // Only the maximum height counts here, since the width is what the hint has to find. A natural
  // 120 x 62 under a maximum height of 31 asks for 60 x 31.
  const qreal scale = std::min(1.0, qreal(maximumHeight()) / natural.height());
  return QSize(qCeil(natural.width() * scale), qCeil(natural.height() * scale));
}

// The width may fall to 40 px while the height stays as hinted; fitScale then shrinks the drawing
// to that width.
QSize BusinessBox::minimumSizeHint() const { return QSize(kArrow + 2 * kBusinessBoxPadding, sizeHint().height()); }

void BusinessBox::paintEvent(QPaintEvent*) {
  const ColorScheme& colors = ThemeSwitcher::instance().current().colors;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QSize natural = naturalSize();
  const qreal scale = fitScale(size());
  const QSize box(std::min(natural.width(), qCeil(width() / scale)), natural.height());
  // Moving before scaling keeps the offset in widget pixels. At scale 0.5 a natural height of 62
  // takes 31 px, so in a widget 40 px high the drawing starts 4.5 px down.
  painter.translate(0, (height() - box.height() * scale) / 2);
  painter.scale(scale, scale);
  QColor tint = QColor::fromRgba(AppColors::brand);
  tint.setAlphaF(isDown() ? 0.2f : 0.11f);
  painter.setPen(hasFocus() ? QPen(colors.dark ? colors.secondary : colors.primary, 1.2) : QPen(Qt::NoPen));
  painter.setBrush(tint);
  // The half pixel inwards keeps the focus outline, which is centred on this edge, from losing its
  // outer half.
  painter.drawRoundedRect(QRectF(QPoint(0, 0), box).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);

  // Texts too long for the header are shortened rather than pushing the logo away.
  QRect inner = QRect(QPoint(0, 0), box).adjusted(kBusinessBoxPadding, kBusinessBoxPadding, -kBusinessBoxPadding, -kBusinessBoxPadding);
  if (const int side = logoSide()) {
    const QRect logoRect(inner.left(), inner.top(), side, side);
    // Scaled in device pixels to stay sharp: at a ratio of 2 a side of 46 gives a 92 px picture,
    // drawn into 46 units. A logo that isn't square keeps its shape and is centred in the square.
    const QPixmap scaled = logo_.scaled(logoRect.size() * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QRectF target(QPointF(0, 0), QSizeF(scaled.size()) / devicePixelRatioF());
    target.moveCenter(QRectF(logoRect).center());
    painter.drawPixmap(target, scaled, QRectF(scaled.rect()));
    // QRect::right() is the last pixel inside, hence the extra 1 to reach the real edge.
    inner.setLeft(logoRect.right() + 1 + kBusinessBoxPadding);
  }
  const QFontMetrics business(businessFont());
  const QFontMetrics branch(branchFont());
  painter.setPen(colors.onSurface);
  painter.setFont(businessFont());
  const QRect top(inner.left(), inner.top(), inner.width(), business.height());
  painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   business.elidedText(businessName_, Qt::ElideRight, top.width()));

  const int rowHeight = std::max(branch.height(), kArrow);
  const QRect row(inner.left(), top.bottom() + 1, inner.width(), rowHeight);
  painter.setFont(branchFont());
  const QString branchText = branch.elidedText(branchName_, Qt::ElideRight, std::max(0, row.width() - kArrow));
  // As wide as the text itself, so that the arrow follows the name instead of standing at the
  // box's right edge.
  const QRect branchBox(row.left(), row.top(), branch.horizontalAdvance(branchText), row.height());
  painter.drawText(branchBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, branchText);

  // The drop-down arrow: a small filled triangle.
  const QPointF centre(branchBox.right() + kArrow / 2.0 + 1, row.center().y() + 1);
  QPainterPath arrow;
  arrow.moveTo(centre.x() - 5, centre.y() - 2.5);
  arrow.lineTo(centre.x() + 5, centre.y() - 2.5);
  arrow.lineTo(centre.x(), centre.y() + 2.5);
  arrow.closeSubpath();
  painter.fillPath(arrow, colors.onSurface);
}

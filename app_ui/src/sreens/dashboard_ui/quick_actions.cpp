/*
 * Shows up to two round shortcut badges centred in a row and reports a click as a route string to
 * the given callback. Each badge is a button that paints its own circle, picture and label.
 * setInputs decides which badges are visible, and both stay hidden until it is called with true.
 */
#include "app_ui/src/sreens/dashboard_ui/quick_actions.h"

#include "app_ui/gen/assets_gen.h"
#include "app_ui/theme/color_scheme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr int kBadge = 64;
constexpr int kLabelHeight = 36;

// A round coloured badge with a picture, and its label under it.
class ActionBadge : public QAbstractButton {
 public:
  ActionBadge(const QString& label, QRgb colour, const AssetGenImage& picture, QWidget* parent)
      : QAbstractButton(parent), colour_(QColor::fromRgba(colour)), picture_(picture.pixmap()) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The height comes to 64 + 36 + 6 = 106, room for the circle, the gap under it and a label of
    // two lines.
    setFixedSize(96, kBadge + kLabelHeight + 6);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF badge((width() - kBadge) / 2.0, 0, kBadge, kBadge);
    // The outline is the only sign of keyboard focus, as this painting replaces any drawn by a
    // style.
    painter.setPen(hasFocus() ? QPen(palette().color(QPalette::WindowText), 1.5) : QPen(Qt::NoPen));
    painter.setBrush(colour_);
    painter.drawEllipse(badge);
    // Leaves a 32 by 32 square inside the 64 px circle.
    const QRectF inner = badge.adjusted(16, 16, -16, -16);
    // Keeps the picture's proportions: one of 100 by 50 is drawn 32 by 16 and centred in the
    // square.
    const QSizeF fitted = QSizeF(picture_.size()).scaled(inner.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), fitted);
    target.moveCenter(inner.center());
    painter.drawPixmap(target, picture_, QRectF(picture_.rect()));
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    // The rectangle runs from 68 to 104, within the height of 106. Without a single-line flag,
    // drawText breaks the label at its "\n".
    painter.drawText(QRectF(0, kBadge + 4, width(), kLabelHeight), Qt::AlignHCenter | Qt::AlignTop, text());
  }

 private:
  QColor colour_;
  QPixmap picture_;
};

}  // namespace

QuickActions::QuickActions(std::function<void(const QString& route)> onNavigate, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("QuickActions"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 8, 0, 8);
  row->setSpacing(24);
  row->addStretch(1);
  pos_ = new ActionBadge(QStringLiteral("POS"), AppColors::accent, Assets::images::pos, this);
  pos_->setObjectName(QStringLiteral("QuickActionPos"));
  manageStock_ = new ActionBadge(QStringLiteral("MANAGE\nSTOCK"), AppColors::brand, Assets::images::products, this);
  manageStock_->setObjectName(QStringLiteral("QuickActionManageStock"));
  row->addWidget(pos_);
  row->addWidget(manageStock_);
  row->addStretch(1);
  // The lambda holds its own copy of the callback, so it outlives the constructor's argument. The
  // check is needed because calling an empty std::function throws.
  connect(pos_, &QAbstractButton::clicked, this, [onNavigate] {
    if (onNavigate) onNavigate(QStringLiteral("/pos"));
  });
  connect(manageStock_, &QAbstractButton::clicked, this, [onNavigate] {
    if (onNavigate) onNavigate(QStringLiteral("/stocks"));
  });
  setInputs(false, false);
}

void QuickActions::setInputs(bool showPos, bool showManageStock) {
  pos_->setVisible(showPos);
  manageStock_->setVisible(showManageStock);
  // Hiding the whole row as well keeps its margins from taking up space in the surrounding layout
  // when there is no badge.
  setVisible(showPos || showManageStock);
}

/*
 * Shows which business and branch are current, with the loading and error state beside them.
 * setInputs is the one place that brings the widgets up to date. It also starts the logo's
 * download when the address changes, and both the arriving picture and a theme change call it
 * again with the state the card already holds. Part of that state lives in the widgets themselves:
 * the names are read back from the labels, and the spinner and error flags from whether those
 * widgets are hidden.
 */
#include "app_ui/src/sreens/dashboard_ui/business_card.h"

#include "app_ui/gen/custom_icons.h"
#include "app_ui/src/shared/image_display/network_image_cache.h"
#include "app_ui/src/sreens/dashboard_ui/activity_indicator.h"
#include "app_ui/src/sreens/dashboard_ui/down_arrow.h"
#include "app_ui/theme/color_scheme.h"
#include "app_ui/theme/style_selectors.h"
#include "app_ui/theme/theme_switcher.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 36;

// A button made of its child labels: they let presses through to it.
class NamesButton : public QAbstractButton {
 public:
  explicit NamesButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("BusinessCardNames"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  // The child labels draw the content, so the button itself paints just a rounded frame, and only
  // while it has the keyboard focus.
  void paintEvent(QPaintEvent*) override {
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(isDarkMode() ? AppColors::accent : AppColors::brand), 1.2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
  }
};

QIcon errorIcon() {
  // 40 pixels at a ratio of 2 make a 20 by 20 drawing area, so the coordinates below run from 0 to
  // 20 and the mark stays sharp on dense screens.
  QPixmap pixmap(40, 40);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0xE5, 0x39, 0x35));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QRectF(1, 1, 18, 18));
  painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(10, 5), QPointF(10, 11.5));
  painter.drawPoint(QPointF(10, 15));
  return QIcon(pixmap);
}

}  // namespace

// The comparison is exact and case-sensitive: "PHARMACY" matches, while "pharmacy", an empty
// string or an unknown type gets the general glyph.
char16_t businessTypeGlyph(const QString& businessType) {
  if (businessType == QLatin1String("PHARMACY")) return CustomIcons::pharmacy;
  if (businessType == QLatin1String("DISTRIBUTOR")) return CustomIcons::distributor;
  return CustomIcons::otherBusiness;
}

// Both callbacks are captured by value in the click handlers, so they are fixed for the life of
// the card. An empty one makes its click do nothing.
BusinessCard::BusinessCard(std::function<void()> onNames, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("BusinessCard"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(10);

  icon_ = new QLabel(this);
  icon_->setObjectName(QStringLiteral("BusinessTypeIcon"));
  icon_->setFont(CustomIcons::font(kIconSize));
  icon_->setFixedSize(kIconSize + 4, kIconSize + 4);
  icon_->setAlignment(Qt::AlignCenter);
  row->addWidget(icon_);

  names_ = new NamesButton(this);
  auto* namesRow = new QHBoxLayout(names_);
  namesRow->setContentsMargins(4, 2, 4, 2);
  namesRow->setSpacing(4);
  auto* namesColumn = new QVBoxLayout;
  namesColumn->setSpacing(0);
  businessName_ = new QLabel(names_);
  businessName_->setObjectName(QStringLiteral("BusinessCardBusinessName"));
  QFont bold = businessName_->font();
  bold.setPixelSize(16);
  bold.setBold(true);
  businessName_->setFont(bold);
  branchName_ = new QLabel(names_);
  branchName_->setObjectName(QStringLiteral("BusinessCardBranchName"));
  QFont small = branchName_->font();
  small.setPixelSize(12);
  branchName_->setFont(small);
  setStyleProperty(branchName_, StyleSelectors::textRole, QStringLiteral("grey"));
  namesColumn->addWidget(businessName_);
  namesColumn->addWidget(branchName_);
  namesRow->addLayout(namesColumn);
  namesRow->addWidget(new DownArrow(16, names_), 0, Qt::AlignBottom);
  row->addWidget(names_);
  row->addStretch(1);
  connect(names_, &QAbstractButton::clicked, this, [onNames] {
    if (onNames) onNames();
  });

  spinner_ = new ActivityIndicator(18, this);
  row->addWidget(spinner_);
  error_ = new QToolButton(this);
  error_->setObjectName(QStringLiteral("BusinessCardError"));
  error_->setIcon(errorIcon());
  error_->setIconSize(QSize(20, 20));
  error_->setAutoRaise(true);
  error_->setToolTip(QStringLiteral("Retry"));
  error_->setCursor(Qt::PointingHandCursor);
  row->addWidget(error_);
  connect(error_, &QToolButton::clicked, this, [onRetry] {
    if (onRetry) onRetry();
  });

  // The distributor's icon follows the theme: cyan in the dark one, purple in the light one.
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this,
          [this] { setInputs({branchName(), businessName(), businessType_, logoUrl_}, showsSpinner(), !error_->isHidden()); });
  // Brings the card into a defined empty state, with spinner and error mark hidden. No download
  // starts, since the empty address equals the initial one.
  setInputs({}, false, false);
}

void BusinessCard::setInputs(const DashboardBusinessInfo& info, bool isLoading, bool isError) {
  businessType_ = info.businessType;
  glyph_ = businessTypeGlyph(info.businessType);
  // Only a changed address drops the old logo and asks for a new one. This check also lets the
  // download callback call setInputs again with the same address without starting another
  // download.
  if (info.logoUrl != logoUrl_) {
    logoUrl_ = info.logoUrl;
    logo_ = QPixmap();
    if (!logoUrl_.isEmpty())
      NetworkImageCache::instance().load(QUrl(logoUrl_), this, [this, url = logoUrl_](const QPixmap& picture) {
        // The address is captured with the request. If the card moved from logo A to logo B in the
        // meantime, A's late picture does not match logoUrl_ and is dropped.
        if (url != logoUrl_) return;  // a logo asked for earlier
        logo_ = picture;
        setInputs({branchName(), businessName(), businessType_, logoUrl_}, showsSpinner(), !error_->isHidden());
      });
  }
  if (!logo_.isNull()) {
    // Scales in device pixels and then marks the ratio, so the logo is sharp and still fits the 40
    // by 40 label. At a ratio of 1.5 the limit is 60 pixels: a 300 by 150 logo becomes 60 by 30
    // and is shown as 40 by 20.
    const qreal ratio = devicePixelRatioF();
    QPixmap scaled = logo_.scaled(icon_->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    icon_->setPixmap(scaled);
  } else {
    // The glyph stands in while a logo is loading, when there is no address, or when the picture
    // delivered is null.
    icon_->setText(CustomIcons::text(glyph_));
  }
  // The colour is worked out on each call, which is why a theme change has to run setInputs again.
  // The empty style sheet removes the distributor's colour when the type changes.
  if (glyph_ == CustomIcons::distributor)
    icon_->setStyleSheet(QStringLiteral("color: %1").arg(
        QColor::fromRgba(isDarkMode() ? AppColors::accent : AppColors::brand).name()));
  else
    icon_->setStyleSheet({});
  businessName_->setText(info.businessName);
  branchName_->setText(info.branchName);
  spinner_->setVisible(isLoading);
  error_->setVisible(isError);
}

QString BusinessCard::businessName() const { return businessName_->text(); }
QString BusinessCard::branchName() const { return branchName_->text(); }
// Asks whether the spinner was hidden explicitly. isVisible would also be false while the card
// itself is not on screen, and a refresh at that moment would then lose the loading state.
bool BusinessCard::showsSpinner() const { return !spinner_->isHidden(); }

/*
 * Shows a business logo or, when there is no address, a clickable empty box, and reports clicks on
 * either add button through one callback. setLogo() is the centre: it stores the address, switches
 * between the logo row and the box, and builds a fresh network picture for a new address. The
 * picture then ends in one of two states, fitted to its proportions by fitPicture() or hidden
 * behind the error icon. A left click on the picture passes through eventFilter() to the preview,
 * and restyle() redraws icons and border when the theme changes.
 */
#include "app_ui/src/sreens/settings_ui/business_logo_area.h"

#include "app_ui/src/shared/image_display/preview_network_images.h"
#include "app_ui/src/sreens/settings_ui/logo_icons.h"
#include "app_ui/theme/theme_switcher.h"

#include <QEvent>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kLogoIconSize = 28;
constexpr int kLogoMaxWidth = 320;  // a very wide banner still leaves room for the add-photo button

QToolButton* logoPickButton(const QString& name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  button->setIconSize(QSize(kLogoIconSize, kLogoIconSize));
  return button;
}

}  // namespace

BusinessLogoArea::BusinessLogoArea(std::function<void()> onPick, QWidget* parent)
    : QWidget(parent), onPick_(std::move(onPick)) {
  setObjectName("BusinessLogoArea");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  logoRow_ = new QWidget(this);
  logoRow_->setFixedHeight(logoHeight);
  auto* row = new QHBoxLayout(logoRow_);
  row->setContentsMargins(0, 0, 0, 0);
  error_ = new QLabel(logoRow_);
  error_->setObjectName("LogoError");
  error_->hide();
  row->addWidget(error_, 0, Qt::AlignLeft | Qt::AlignVCenter);
  row->addStretch(1);
  addPhoto_ = logoPickButton(QStringLiteral("AddLogoButton"), logoRow_);
  addPhoto_->setAutoRaise(true);
  row->addWidget(addPhoto_, 0, Qt::AlignVCenter);
  column->addWidget(logoRow_);

  emptyBox_ = logoPickButton(QStringLiteral("AddLogoBox"), this);
  emptyBox_->setFixedHeight(emptyBoxHeight);
  emptyBox_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  column->addWidget(emptyBox_);

  // Reads onPick_ at click time, so setOnPick() takes effect without reconnecting the buttons.
  const auto pick = [this] { if (onPick_) onPick_(); };
  connect(addPhoto_, &QToolButton::clicked, this, pick);
  connect(emptyBox_, &QToolButton::clicked, this, pick);
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, [this] { restyle(); });
  restyle();
  // Puts the row and the box into their empty state, since both were created visible.
  setLogo(QString());
}

void BusinessLogoArea::setLogo(const QString& address) {
  // A failed picture also counts as shown, so repeating its address does not retry the load. An
  // empty address has no picture and passes on, which is harmless.
  if (picture_ && address == address_) return;
  address_ = address;
  // Deleting the old picture also drops its connection, so a late result for the previous address
  // cannot touch the new one.
  delete picture_;
  picture_ = nullptr;
  error_->hide();
  logoRow_->setVisible(!address.isEmpty());
  emptyBox_->setVisible(address.isEmpty());
  if (address.isEmpty()) return;

  picture_ = new NetworkPictureView(QUrl(address), logoRow_);
  picture_->setObjectName("BusinessLogo");
  picture_->setCursor(Qt::PointingHandCursor);
  picture_->setFixedSize(logoHeight, logoHeight);
  picture_->installEventFilter(this);
  // Index 0 keeps the picture left of the error icon and the stretch that pushes the add button to
  // the right.
  static_cast<QHBoxLayout*>(logoRow_->layout())->insertWidget(0, picture_, 0, Qt::AlignLeft | Qt::AlignVCenter);
  connect(picture_, &NetworkPictureView::loaded, this, [this](bool ok) {
    if (ok) {
      fitPicture();
      return;
    }
    picture_->hide();
    error_->show();
  });
  // A picture that finished inside its constructor did so before the connection above existed, so
  // its result is handled here by hand.
  if (!picture_->isLoading()) {  // straight from the cache
    if (picture_->hasPicture()) fitPicture();
    else {
      picture_->hide();
      error_->show();
    }
  }
}

void BusinessLogoArea::fitPicture() {
  const QSize natural = picture_->naturalSize();
  if (natural.isEmpty()) return;
  // Height is fixed and width follows the proportions: 200 x 100 gives 160, while 1000 x 100 would
  // give 800 and is cut to 320. A very narrow image can round down to 0, hence the minimum of 1
  // below.
  const int width = std::min(kLogoMaxWidth, natural.width() * logoHeight / natural.height());
  picture_->setFixedSize(std::max(1, width), logoHeight);
}

bool BusinessLogoArea::eventFilter(QObject* watched, QEvent* event) {
  // The release must still lie inside the picture, so pressing and dragging away cancels the
  // click.
  if (watched == picture_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && picture_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
    previewNetworkImages(this, address_);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void BusinessLogoArea::restyle() {
  const ColorScheme& colors = ThemeSwitcher::instance().current().colors;
  const QColor ink = colors.dark ? colors.onBackground : QColor::fromRgba(AppColors::brand);
  addPhoto_->setIcon(LogoIcons::addPhoto(ink));
  emptyBox_->setIcon(LogoIcons::addPhoto(ink));
  error_->setPixmap(LogoIcons::errorOutline(colors.error, kLogoIconSize));
  const QColor border = colors.dark ? colors.mutedText : QColor::fromRgba(AppColors::fieldBorder).darker(115);
  // The hover fill is the icon colour at alpha 20 of 255. HexArgb is needed to carry that alpha
  // into the style sheet.
  emptyBox_->setStyleSheet(QStringLiteral("QToolButton#AddLogoBox { border: 1px solid %1; border-radius: 6px;"
                                          " background: transparent; }"
                                          "QToolButton#AddLogoBox:hover { background: %2; }")
                               .arg(border.name(), QColor(ink.red(), ink.green(), ink.blue(), 20).name(QColor::HexArgb)));
}

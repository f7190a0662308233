/*
 * Builds a card with a title, two version lines, a hint and a right-aligned pair of buttons, and
 * draws the install icon in code instead of loading a picture. The constructor creates the version
 * labels empty and hands its inputs to setInputs, which is also the way to change the card later.
 * Both buttons look up their callback in the stored inputs when clicked, so new inputs take effect
 * without connecting anything again.
 */
#include "app_ui/src/sreens/update_screen/update_ready_card.h"

#include "app_ui/theme/style_selectors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Holds the same value as AppColors::brand, so a change of the brand colour has to be made in both
// places.
constexpr QRgb kBrand = 0xFF623E85;

QLabel* cardText(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  return label;
}

// A tray with an arrow into it, in `color`.
QPixmap installIcon(const QColor& color, int size, qreal ratio) {
  // The pixmap is allocated in device pixels, but once the ratio is set the painter works in
  // logical ones: size 18 at ratio 2 gives 36 x 36 pixels, drawn on with coordinates from 0 to 18.
  QPixmap picture(QSize(size, size) * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The stroke scales with the icon: 1.8 wide at size 18. Its round caps reach 0.9 past each end
  // point, which the margins of the coordinates below leave room for; the tray's left edge at 2.52
  // is painted from 1.62.
  QPen pen(color, size / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  const qreal s = size;
  painter.drawLine(QPointF(s * 0.5, s * 0.12), QPointF(s * 0.5, s * 0.62));
  // The middle point of the head is the lower end of the shaft (0.5, 0.62), so the two strokes
  // meet in one tip. Move both together.
  QPainterPath head;
  head.moveTo(s * 0.3, s * 0.42);
  head.lineTo(s * 0.5, s * 0.62);
  head.lineTo(s * 0.7, s * 0.42);
  painter.drawPath(head);
  // Three sides of a box, open at the top. Its walls start at 0.66, just under the arrow tip at
  // 0.62, so the arrow points into it.
  QPainterPath tray;
  tray.moveTo(s * 0.14, s * 0.66);
  tray.lineTo(s * 0.14, s * 0.86);
  tray.lineTo(s * 0.86, s * 0.86);
  tray.lineTo(s * 0.86, s * 0.66);
  painter.drawPath(tray);
  return picture;
}

}  // namespace

UpdateReadyCard::UpdateReadyCard(UpdateReadyCardInputs inputs, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("UpdateReadyCard"));
  setStyleProperty(this, StyleSelectors::surfaceRole, QStringLiteral("card"));
  setAttribute(Qt::WA_StyledBackground, true);
  // It floats over the page, so an outline keeps it apart from what lies under it.
  setStyleSheet(QStringLiteral("#UpdateReadyCard { border: 1px solid rgba(128, 128, 128, 110); }"));
  setMinimumWidth(330);  // fits the narrowest window (360) with its margins
  setMaximumWidth(380);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(padding, padding, padding, padding);
  column->setSpacing(0);
  auto* title = cardText(QStringLiteral("Update Ready"), "UpdateReadyTitle", this);
  QFont titleFont = title->font();
  titleFont.setPixelSize(22);
  titleFont.setWeight(QFont::Medium);
  title->setFont(titleFont);
  column->addWidget(title);
  column->addSpacing(textGap);
  // Left empty here, like running_ below; setInputs fills in both texts at the end of the
  // constructor.
  ready_ = cardText(QString(), "UpdateReadyVersion", this);
  column->addWidget(ready_);
  column->addSpacing(textGap);
  running_ = cardText(QString(), "UpdateReadyRunning", this);
  column->addWidget(running_);
  column->addSpacing(textGap);
  column->addWidget(cardText(QStringLiteral("Update now to get the latest features and fixes."), "UpdateReadyHint", this));
  column->addSpacing(buttonsGap);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(8);
  buttons->addStretch(1);
  auto* later = new QPushButton(QStringLiteral("Later"), this);
  later->setObjectName(QStringLiteral("UpdateLaterButton"));
  later->setCursor(Qt::PointingHandCursor);
  setStyleProperty(later, StyleSelectors::textButton, true);
  // An empty callback makes the click do nothing, where calling it would throw. The card does not
  // hide or close itself; that is left to the callback.
  connect(later, &QPushButton::clicked, this, [this] {
    if (inputs_.onLater) inputs_.onLater();
  });
  buttons->addWidget(later);
  install_ = new QPushButton(QStringLiteral("Install Now"), this);
  install_->setObjectName(QStringLiteral("UpdateInstallButton"));
  install_->setCursor(Qt::PointingHandCursor);
  // The button's own sheet takes precedence over the application's, so it keeps white on the brand
  // colour in both themes, which the white icon relies on. %1 is the normal background and %2 the
  // hover one, 15 % brighter.
  install_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: #ffffff; border: none; border-radius: 18px;"
                                         " padding: 8px 16px; font-size: 14px; font-weight: 500; }"
                                         "QPushButton:hover { background: %2; }")
                              .arg(QColor(kBrand).name(), QColor(kBrand).lighter(115).name()));
  connect(install_, &QPushButton::clicked, this, [this] {
    if (inputs_.onInstall) inputs_.onInstall();
  });
  buttons->addWidget(install_);
  column->addLayout(buttons);

  paintInstallIcon();
  // Has to stay after the labels are created, because setInputs writes to them.
  setInputs(std::move(inputs));
}

// Replaces the callbacks together with the versions, so a caller that only wants to change a
// version must pass both callbacks again.
void UpdateReadyCard::setInputs(UpdateReadyCardInputs inputs) {
  inputs_ = std::move(inputs);
  ready_->setText(QStringLiteral("Version ") + inputs_.latestVersion + QStringLiteral(" is now ready to be installed!"));
  running_->setText(QStringLiteral("You are currently running version ") + inputs_.installedVersion + QStringLiteral("."));
}

void UpdateReadyCard::paintInstallIcon() {
  // Drawn at twice the size, so it stays sharp on high-density screens too.
  install_->setIcon(QIcon(installIcon(Qt::white, 18, 2.0)));
  install_->setIconSize(QSize(18, 18));
}

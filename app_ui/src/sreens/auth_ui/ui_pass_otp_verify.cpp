/*
 * Takes the verification code and limits how soon another can be requested. A completed code goes
 * straight to onVerify, with no button in between. The countdown is a chain of one-second single
 * shots: each tick lowers countdown_, refreshes the display and starts the next while time
 * remains. The wait text and the resend link share one place, and countdown_ decides which is
 * seen. Resending refills the counter and restarts the chain, and a theme change rebuilds the
 * colours of the subtitle and the boxes.
 */
#include "app_ui/src/sreens/auth_ui/ui_pass_otp_verify.h"

#include "app_ui/gen/assets_gen.h"
#include "app_ui/src/shared/image_display/picture_view.h"
#include "app_ui/src/shared/pininput/pin_put.h"
#include "app_ui/theme/app_theme.h"
#include "app_ui/theme/style_selectors.h"
#include "app_ui/theme/theme_switcher.h"
#include "platform/timers.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace std::chrono_literals;

namespace {
// The content is 80% of the screen width, so this limit takes effect once the screen is wider than
// 625 pixels.
constexpr int kOtpMaxPinWidth = 500;
constexpr QRgb kOtpLinkColour = 0xFF0056E4;
}  // namespace

UIPassOtpVerify::UIPassOtpVerify(QString email, UIPassOtpVerifyActions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName("UIPassOtpVerify");
  setStyleProperty(this, StyleSelectors::surfaceRole, QStringLiteral("page"));
  setAttribute(Qt::WA_StyledBackground, true);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* page = nullptr;
  outer->addWidget(reset_screens::scrollingPage(this, "VerifyCodeBody", &page));

  // A separate inner widget lets resizeEvent() fix the content width while the page keeps it
  // centred.
  content_ = new QWidget;
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  page->addWidget(gaps_.add(0.02));
  page->addWidget(content_, 0, Qt::AlignHCenter);
  page->addWidget(gaps_.add(0.02));
  page->addStretch(1);

  column->addWidget(gaps_.add(0.11));
  column->addWidget(Assets::images::nameLogo.image({.width = 200}), 0, Qt::AlignHCenter);
  column->addWidget(gaps_.add(0.035));
  auto* title = reset_screens::text(QStringLiteral("Verification Code"), "VerifyCodeTitle", reset_screens::sourceSansFont(24, QFont::DemiBold));
  title->setAlignment(Qt::AlignHCenter);
  column->addWidget(title);
  column->addWidget(gaps_.add(0.022));
  subtitle_ = reset_screens::text(QStringLiteral("Please enter the verification code\nsent to  ") + email + QStringLiteral("."),
                   "VerifyCodeSubtitle", reset_screens::sourceSansFont(18));
  subtitle_->setAlignment(Qt::AlignHCenter);
  column->addWidget(subtitle_);
  column->addWidget(gaps_.add(0.045));

  pin_ = new PinPut({
      .fieldsCount = codeLength,
      .onCompleted =
          [this](const QString& code) {
            // The focus is dropped before the callback runs, so the entry no longer holds it while
            // the code is handled.
            if (QWidget* focused = focusWidget()) focused->clearFocus();
            if (actions_.onVerify) actions_.onVerify(code);
          },
  });
  pin_->setObjectName("VerifyCodePin");
  pin_->setMaximumWidth(kOtpMaxPinWidth);
  column->addWidget(pin_);
  column->addWidget(gaps_.add(0.015));

  // Starts empty; startCountdown() at the end of the constructor fills in the text.
  wait_ = reset_screens::text(QString(), "VerifyCodeWait", reset_screens::sourceSansFont(16));
  wait_->setAlignment(Qt::AlignHCenter);
  setStyleProperty(wait_, StyleSelectors::textRole, QStringLiteral("grey"));
  column->addWidget(wait_);
  resend_ = new QPushButton(QStringLiteral("Resend verification code"));
  resend_->setObjectName("VerifyCodeResend");
  resend_->setCursor(Qt::PointingHandCursor);
  // Keeps the link from becoming a dialog's default button, which Return would press.
  resend_->setAutoDefault(false);
  resend_->setFlat(true);
  resend_->setFont(reset_screens::sourceSansFont(16));
  resend_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 4px; }")
                             .arg(QColor::fromRgba(kOtpLinkColour).name()));
  connect(resend_, &QPushButton::clicked, this, [this] { resend(); });
  column->addWidget(resend_, 0, Qt::AlignHCenter);
  column->addWidget(gaps_.add(0.10));

  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, [this](bool dark) { applyColours(dark); });
  applyColours(isDarkMode());
  // Comes last because it touches wait_ and resend_, which must exist by then. The wait therefore
  // begins as soon as the screen is built.
  startCountdown();
}

void UIPassOtpVerify::applyColours(bool dark) {
  const ColorScheme& colours = AppTheme::of(dark).colors;
  subtitle_->setStyleSheet(QStringLiteral("color: %1;").arg(reset_screens::subtitleColour(dark).name()));
  // A fresh style is filled in completely on each call, font included, so nothing depends on what
  // an earlier theme had set.
  PinPutStyle style;
  style.textFont = reset_screens::sourceSansFont(24, QFont::DemiBold);
  style.textColor = colours.onSurface;  // black on the light page
  style.filled = {.border = colours.onSurface};
  style.current = {.border = colours.onSurface};
  style.other = {.border = QColor::fromRgba(0xFFE2E2E2)};
  pin_->setPinStyle(style);
}

void UIPassOtpVerify::resend() {
  // The counter is refilled before startCountdown() displays it, so the text begins at 60 again
  // and the link disappears before onResend runs.
  countdown_ = resendWaitSeconds;
  startCountdown();
  if (actions_.onResend) actions_.onResend();
}

// One-second steps, each starting the next, so leaving the screen (which deletes the pending step)
// stops the countdown.
void UIPassOtpVerify::startCountdown() {
  // Drops a step still pending from an earlier start; otherwise two chains would run and the
  // counter would fall twice as fast. Deleting null does nothing, so the first start needs no
  // check.
  delete timer_.data();
  showCountdown();
  timer_ = platform::Timers::singleShot(1s, this, [this] { tick(); });
}

void UIPassOtpVerify::tick() {
  // This step has fired, so the pointer is let go before a new one may be stored.
  timer_ = nullptr;
  if (countdown_ <= 0) return;
  --countdown_;
  showCountdown();
  // Going from 2 to 1 starts another step; going from 1 to 0 does not, and showCountdown() has by
  // then swapped the text for the link.
  if (countdown_ > 0) timer_ = platform::Timers::singleShot(1s, this, [this] { tick(); });
}

void UIPassOtpVerify::showCountdown() {
  // Exactly one of the two is set visible: the text from 60 down to 1, the link at 0.
  const bool waiting = countdown_ > 0;
  wait_->setText(QStringLiteral("Wait ") + QString::number(countdown_) + QStringLiteral(" to resend verification code"));
  wait_->setVisible(waiting);
  resend_->setVisible(!waiting);
}

void UIPassOtpVerify::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  gaps_.apply(height());
  // A 400-pixel screen gives a content width of 320.
  content_->setFixedWidth(int(std::lround(width() * 0.8)));
}

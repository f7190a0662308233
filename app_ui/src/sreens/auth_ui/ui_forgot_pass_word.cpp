/*
 * Collects one e-mail address and hands it on once it passes validation. The Verify button and
 * submitting the field both end in verify(), so they behave alike. The constructor builds a fixed
 * top bar above a scrolling column, and each resize recomputes the height-based gaps and the
 * button size. The outside world is reached through the callbacks in actions_, and each is checked
 * before it is called because it may be empty.
 */
#include "app_ui/src/sreens/auth_ui/ui_forgot_pass_word.h"

#include "app_ui/gen/assets_gen.h"
#include "app_ui/src/shared/image_display/picture_view.h"
#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/theme/style_selectors.h"
#include "configuration/src/validation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>


UIForgotPassWord::UIForgotPassWord(UIForgotPassWordActions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName("UIForgotPassWord");
  setStyleProperty(this, StyleSelectors::surfaceRole, QStringLiteral("page"));
  setAttribute(Qt::WA_StyledBackground, true);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setFixedHeight(topBarHeight);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 0, 8, 0);
  // The callback is looked up in actions_ at click time, so a screen built without onBack has a
  // button that does nothing.
  back_ = backIcon([this] { if (actions_.onBack) actions_.onBack(); }, bar);
  back_->setObjectName("ForgotPasswordBack");
  barRow->addWidget(back_);
  barRow->addStretch();
  outer->addWidget(bar);

  // scrollingPage fills this pointer in, so the column can be used only after that call.
  QVBoxLayout* column = nullptr;
  outer->addWidget(reset_screens::scrollingPage(this, "ForgotPasswordBody", &column), 1);
  column->setContentsMargins(36, 0, 36, 0);
  // The top bar already takes its share of the window.
  column->addWidget(gaps_.add(0.11, topBarHeight));
  column->addWidget(Assets::images::nameLogo.image({.width = 200}), 0, Qt::AlignHCenter);
  column->addWidget(gaps_.add(0.035));
  column->addWidget(reset_screens::text(QStringLiteral("Forgot Password"), "ForgotPasswordTitle", reset_screens::sourceSansFont(20, QFont::DemiBold)));
  column->addSpacing(6);
  subtitle_ = reset_screens::text(QStringLiteral("Please enter your email below."), "ForgotPasswordSubtitle", reset_screens::sourceSansFont(16));
  setStyleProperty(subtitle_, StyleSelectors::textRole, QStringLiteral("grey"));
  column->addWidget(subtitle_);
  column->addWidget(gaps_.add(0.032));
  auto* label = reset_screens::text(QStringLiteral("Email"), "ForgotPasswordEmailLabel", reset_screens::sourceSansFont(16));
  column->addWidget(label);
  column->addWidget(gaps_.add(0.008));
  email_ = new UITextFormField({
      .type = TextFieldType::text,
      .keyboardType = Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase,
      .textInputAction = TextInputAction::done,
      .autofillHints = {QStringLiteral("email")},
      // Judged as it will be sent: spaces around a pasted address are dropped, as at sign-in.
      .validator = [](const QString& typed) { return emailValidation(typed.trimmed()); },
      .onFieldSubmitted = [this](const QString&) { verify(); },
  });
  email_->setObjectName("ForgotPasswordEmail");
  column->addWidget(email_);

  // Equal stretches above and below the button centre it in the height left under the field.
  column->addStretch(1);
  verify_ = new BigBtn(QStringLiteral("Verify"), [this] { verify(); });
  verify_->setObjectName("ForgotPasswordVerify");
  column->addWidget(verify_, 0, Qt::AlignHCenter);
  column->addStretch(1);
}

void UIForgotPassWord::verify() {
  // focusWidget() is null when no child has had the focus, hence the check.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  if (!email_->validate()) return;
  if (actions_.onVerify) actions_.onVerify(email_->text().trimmed());
}

void UIForgotPassWord::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  gaps_.apply(height());
  // The button takes 80% of the width, but never more than the column leaves between its two
  // 36-pixel margins. At 400 wide that is min(320, 328) = 320; at 300 it is min(240, 228) = 228.
  // The two meet at 360.
  verify_->setFixedSize(std::min(int(std::lround(width() * 0.8)), width() - 72), 54);
}

/*
 * Asks for a new password twice and hands it on when the first entry passes the password rules and
 * the second equals it. The Confirm button and submitting the confirmation field both lead to
 * confirm(), which validates the two fields as one group. The subtitle's colour is set from code
 * and follows the theme, and each resize recomputes the gaps and the button size.
 */
#include "app_ui/src/sreens/auth_ui/ui_new_password.h"

#include "app_ui/gen/assets_gen.h"
#include "app_ui/src/shared/image_display/picture_view.h"
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/theme/style_selectors.h"
#include "app_ui/theme/theme_switcher.h"
#include "configuration/src/validation.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>


namespace {

// Both fields share these settings and differ in name, validator and submit action. With
// onSubmitted left out, the field gets an empty callback.
UITextFormField* newPasswordField(const char* objectName, TextValidator validator,
                                  std::function<void(const QString&)> onSubmitted = {}) {
  auto* field = new UITextFormField({
      .type = TextFieldType::password,
      .keyboardType = Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase,
      .textInputAction = TextInputAction::done,
      .obscureText = true,
      .autofillHints = {QStringLiteral("password")},
      .validator = std::move(validator),
      .onFieldSubmitted = std::move(onSubmitted),
  });
  field->setObjectName(QString::fromLatin1(objectName));
  return field;
}

}  // namespace

UINewPassword::UINewPassword(UINewPasswordActions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName("UINewPassword");
  setStyleProperty(this, StyleSelectors::surfaceRole, QStringLiteral("page"));
  setAttribute(Qt::WA_StyledBackground, true);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* column = nullptr;
  // scrollingPage sets column, so it has to run before anything is added to the column.
  outer->addWidget(reset_screens::scrollingPage(this, "NewPasswordBody", &column));
  column->setContentsMargins(36, 0, 36, 0);

  column->addWidget(gaps_.add(0.11));
  column->addWidget(Assets::images::nameLogo.image({.width = 200}), 0, Qt::AlignHCenter);
  column->addWidget(gaps_.add(0.035));
  column->addWidget(reset_screens::text(QStringLiteral("New password"), "NewPasswordTitle", reset_screens::sourceSansFont(20, QFont::DemiBold)));
  subtitle_ = reset_screens::text(QStringLiteral("Please update your password"), "NewPasswordSubtitle", reset_screens::sourceSansFont(18));
  column->addWidget(subtitle_);
  column->addWidget(gaps_.add(0.025));

  column->addWidget(reset_screens::text(QStringLiteral("Password"), "NewPasswordLabel", reset_screens::sourceSansFont(16)));
  column->addSpacing(6);
  // No submit action is passed here, so submitting this field does not call confirm().
  password_ = newPasswordField("NewPasswordField", [](const QString& typed) { return passwordValidation(typed); });
  column->addWidget(password_);
  column->addWidget(gaps_.add(0.025));
  column->addWidget(reset_screens::text(QStringLiteral("Password Confirmation"), "NewPasswordConfirmationLabel", reset_screens::sourceSansFont(16)));
  column->addSpacing(6);
  // The first field is read each time the check runs, so a later edit there is taken into account.
  // "abcd" against "abc" gives the message, while two empty fields count as equal and leave the
  // decision to the first field's validator.
  confirmation_ = newPasswordField(
      "NewPasswordConfirmation",
      [this](const QString& typed) -> std::optional<QString> {
        if (typed == password_->text()) return std::nullopt;
        return QStringLiteral("Password does not match");
      },
      [this](const QString&) { confirm(); });
  column->addWidget(confirmation_);

  column->addStretch(1);
  confirm_ = new BigBtn(QStringLiteral("Confirm"), [this] { confirm(); });
  confirm_->setObjectName("NewPasswordConfirm");
  column->addWidget(confirm_, 0, Qt::AlignHCenter);
  column->addStretch(1);

  // Captures only this, so the copy kept by the connection stays usable after the constructor's
  // locals are gone.
  const auto colourSubtitle = [this](bool dark) {
    subtitle_->setStyleSheet(QStringLiteral("color: %1;").arg(reset_screens::subtitleColour(dark).name()));
  };
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, colourSubtitle);
  // The signal reports later changes, so the first colour has to be set by hand.
  colourSubtitle(isDarkMode());
}

void UINewPassword::confirm() {
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  // The group is built anew for each attempt and covers both fields, so a match alone is not
  // enough to pass.
  FormGroup form;
  form.add(password_);
  form.add(confirmation_);
  if (!form.validateAll()) return;
  // The password goes out exactly as typed; unlike an e-mail address it is not trimmed, since
  // blanks may be part of it.
  if (actions_.onConfirm) actions_.onConfirm(password_->text());
}

void UINewPassword::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  gaps_.apply(height());
  // The width is 80% of the screen, capped at what the two 36-pixel margins leave: 500 wide gives
  // min(400, 428) = 400, and 320 wide gives min(256, 248) = 248.
  confirm_->setFixedSize(std::min(int(std::lround(width() * 0.8)), width() - 72), 54);
}

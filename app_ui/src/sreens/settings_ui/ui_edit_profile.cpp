/*
 * Fills the shared editing frame with an email line and three text fields for name and phone, and
 * passes the edited texts on when Update is pressed. The email is a plain label, so it is shown
 * but not part of what submit() sends.
 */
#include "app_ui/src/sreens/settings_ui/ui_edit_profile.h"

#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/sreens/settings_ui/edit_account_frame.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

UITextFormField* profileField(const QString& name, const QString& text) {
  auto* field = new UITextFormField({.textInputAction = TextInputAction::next});
  // The name must be set before addLabelled(), which builds the caption's name from it.
  field->setObjectName(name);
  field->setText(text);
  return field;
}

}  // namespace

UIEditProfile::UIEditProfile(UIEditProfileInputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName("UIEditProfile");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The lambda goes through submit(), so a new onUpdate in inputs_ is used without telling the
  // frame.
  frame_ = new EditAccountFrame(QStringLiteral("Edit profile"), inputs_.onBack, [this] { submit(); }, this);
  layout->addWidget(frame_);

  email_ = new QLabel(inputs_.email);
  email_->setObjectName("EditProfileEmail");
  // Keeps the address from being read as markup.
  email_->setTextFormat(Qt::PlainText);
  frame_->addRow(email_);
  frame_->addGap(20);
  firstName_ = profileField(QStringLiteral("FirstNameField"), inputs_.firstName);
  frame_->addLabelled(QStringLiteral("First Name"), firstName_);
  frame_->addGap(30);
  lastName_ = profileField(QStringLiteral("LastNameField"), inputs_.lastName);
  frame_->addLabelled(QStringLiteral("Last Name"), lastName_);
  frame_->addGap(30);
  phone_ = profileField(QStringLiteral("PhoneField"), inputs_.phone);
  frame_->addLabelled(QStringLiteral("Phone"), phone_);
}

// Refreshes the email and the callbacks but leaves the three fields alone, so new names or a new
// phone number in `inputs` do not overwrite what is being typed.
void UIEditProfile::setInputs(UIEditProfileInputs inputs) {
  inputs_ = std::move(inputs);
  email_->setText(inputs_.email);
  frame_->setOnBack(inputs_.onBack);
}

void UIEditProfile::submit() {
  // A failed check stops here, before the callback sees the texts.
  if (!validateAll(frame_->form())) return;
  if (inputs_.onUpdate) inputs_.onUpdate(firstName_->text(), lastName_->text(), phone_->text());
}

/*
 * Fills the shared editing frame with a logo area and three text fields, and hands their texts on
 * when Update passes validation. The fields own the edited text after construction; setInputs()
 * refreshes the logo and callbacks around them. Update goes from the frame to submit(), which
 * reads the current callback from inputs_.
 */
#include "app_ui/src/sreens/settings_ui/ui_edit_business.h"

#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/sreens/settings_ui/business_logo_area.h"
#include "app_ui/src/sreens/settings_ui/edit_account_frame.h"
#include "configuration/src/validation.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// With the default empty validator a field carries no check of its own, as for the pharmacode.
UITextFormField* businessField(const QString& name, const QString& text, TextValidator validator = {}) {
  auto* field = new UITextFormField({.textInputAction = TextInputAction::next, .validator = std::move(validator)});
  field->setObjectName(name);
  field->setText(text);
  return field;
}

std::optional<QString> notEmptyText(const QString& text) { return emptyValidation(text); }

}  // namespace

UIEditBusiness::UIEditBusiness(UIEditBusinessInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName("UIEditBusiness");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  frame_ = new EditAccountFrame(QStringLiteral("Edit business"), inputs_.onBack, [this] { submit(); }, this);
  layout->addWidget(frame_);

  auto* logoCaption = new QLabel(QStringLiteral("Business logo"));
  logoCaption->setObjectName("BusinessLogoLabel");
  frame_->addRow(logoCaption);
  frame_->addGap(6);
  // Created without a parent; addRow() places it in the form's layout, which adopts it.
  logo_ = new BusinessLogoArea(inputs_.onPickLogo);
  logo_->setLogo(inputs_.logo);
  frame_->addRow(logo_);
  frame_->addGap(20);
  businessName_ = businessField(QStringLiteral("BusinessNameField"), inputs_.businessName, notEmptyText);
  frame_->addLabelled(QStringLiteral("Business name"), businessName_);
  frame_->addGap(30);
  businessAddress_ = businessField(QStringLiteral("BusinessAddressField"), inputs_.businessAddress, notEmptyText);
  frame_->addLabelled(QStringLiteral("Business Address"), businessAddress_);
  frame_->addGap(30);
  pharmacode_ = businessField(QStringLiteral("PharmacodeField"), inputs_.pharmacode);
  frame_->addLabelled(QStringLiteral("Pharmacode"), pharmacode_);
}

void UIEditBusiness::setInputs(UIEditBusinessInputs inputs) {
  inputs_ = std::move(inputs);
  // The frame and the logo area hold their own copies of these callbacks, so they must be passed
  // on again. onUpdate needs no such step because submit() looks it up when pressed.
  frame_->setOnBack(inputs_.onBack);
  logo_->setOnPick(inputs_.onPickLogo);
  logo_->setLogo(inputs_.logo);
}

void UIEditBusiness::submit() {
  if (!validateAll(frame_->form())) return;
  // The address comes before the name, unlike the order on screen. The three arguments share one
  // type, so the compiler would not notice a swap.
  if (inputs_.onUpdate) inputs_.onUpdate(businessAddress_->text(), businessName_->text(), pharmacode_->text());
}

/*
 * Lays out the edit form for one staff member and turns it back into a Staff on "Update". The
 * constructor builds the widgets, then prefill copies the member into them once and showLists
 * supplies the branches and the role catalogue. Later setInputs calls repeat showLists but not
 * prefill, which is what keeps the user's edits. The names, phone and password live in the text
 * fields, the roles and branch in their own widgets, and submit gathers them from there.
 */
#include "app_ui/src/sreens/staff_ui/edit_staff_ui.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/sreens/staff_ui/branch_chooser_row.h"
#include "app_ui/src/sreens/staff_ui/role_choice_chips.h"
#include "app_ui/src/sreens/staff_ui/staff_form_parts.h"
#include "app_ui/theme/style_selectors.h"
#include "configuration/src/validation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Made without a parent; the field gets one when it is placed in the form's column.
UITextFormField* editStaffField(const char* name, UITextFormFieldOptions options) {
  auto* field = new UITextFormField(std::move(options));
  field->setObjectName(QString::fromLatin1(name));
  return field;
}

// A blank password keeps the old one; a new one must be long enough.
Validation newPasswordValidation(const QString& text) { return text.isEmpty() ? Validation() : passwordValidation(text); }

}  // namespace

// The member is kept for the whole life of the form, because submit needs the id and e-mail, which
// the user cannot change here.
UIEditSaff::UIEditSaff(Staff staff, UIEditSaffInputs inputs, QWidget* parent)
    : QWidget(parent), staff_(std::move(staff)), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("UIEditSaff"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 8, 0, 0);
  outer->setSpacing(0);
  auto* titleBar = new QHBoxLayout;
  titleBar->setContentsMargins(8, 0, 8, 0);
  // Reads inputs_ at the time of the click, so a callback replaced through setInputs is the one
  // called.
  BackIconButton* back = backIcon([this] {
    if (inputs_.onBack) inputs_.onBack();
  });
  back->setObjectName(QStringLiteral("EditStaffBack"));
  titleBar->addWidget(back);
  titleBar->addStretch(1);
  outer->addLayout(titleBar);

  // staffScrollColumn returns the scrolling widget and sets column to the layout inside it, so
  // column can be used only after this call.
  QVBoxLayout* column = nullptr;
  outer->addWidget(staffScrollColumn(QStringLiteral("EditStaffScroll"), &column, this), 1);
  QLabel* updating = staffLabel(QStringLiteral("Update profile for"), 14, false);
  setStyleProperty(updating, StyleSelectors::textRole, "grey");
  column->addWidget(updating);
  QLabel* email = staffLabel(staff_.email, 18, true);
  email->setObjectName(QStringLiteral("EditStaffEmail"));
  // The e-mail cannot be edited, but it can still be selected and copied.
  email->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(email);

  const auto notEmpty = [](const QString& text) { return emptyValidation(text); };
  _firstNameC = editStaffField("StaffFirstName", {.textInputAction = TextInputAction::next, .validator = notEmpty});
  _lastNameC = editStaffField("StaffLastName", {.textInputAction = TextInputAction::next, .validator = notEmpty});
  _phoneC = editStaffField("StaffPhone", {.keyboardType = Qt::ImhDigitsOnly,
                                     .textInputAction = TextInputAction::next,
                                     .validator = [](const QString& text) { return phoneValidation(text); },
                                     .inputFilters = {InputFilters::digitsOnly()}});
  // The validator accepts an empty text, unlike those of the two name fields, since an empty
  // password is a normal answer on this form.
  _passwordC = editStaffField("StaffPassword", {.keyboardType = Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase,
                                           .textInputAction = TextInputAction::done,
                                           .autofillHints = {QStringLiteral("password")},
                                           .validator = newPasswordValidation});
  addLabelledField(column, QStringLiteral("First name"), _firstNameC);
  addLabelledField(column, QStringLiteral("Last name"), _lastNameC);
  addLabelledField(column, QStringLiteral("Phone"), _phoneC);
  addLabelledField(column, QStringLiteral("Password"), _passwordC);
  QLabel* blank = staffLabel(QStringLiteral("Leave blank to not change it"), 12, false);
  blank->setObjectName(QStringLiteral("EditStaffPasswordHint"));
  setStyleProperty(blank, StyleSelectors::textRole, "grey");
  column->addSpacing(4);
  column->addWidget(blank);

  column->addSpacing(20);
  column->addWidget(staffLabel(QStringLiteral("Roles"), 16, true));
  column->addSpacing(8);
  // The member's roles are separate copies of the catalogue's, possibly with other details, so
  // they are matched by "id" rather than as whole objects.
  roles_ = new RoleChoiceChips(RoleChoiceRule::sameId());
  column->addWidget(roles_);
  column->addSpacing(16);
  branch_ = new BranchChooserRow;
  column->addWidget(branch_);
  column->addSpacing(24);
  update_ = new BigBtn(QStringLiteral("Update"), [this] { submit(); });
  update_->setObjectName(QStringLiteral("EditStaffUpdate"));
  update_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  column->addWidget(update_);
  column->addStretch(1);

  // Needs the fields, chips and branch row made above. The chosen roles are set while the
  // catalogue is still empty; the chips get their ticks when showLists brings the catalogue in.
  prefill();
  showLists();
}

// A chosen role missing from the new catalogue loses its chip but stays in the chosen list, and so
// is still saved. The selected branch likewise stays even if the new list lacks it.
void UIEditSaff::setInputs(UIEditSaffInputs inputs) {
  inputs_ = std::move(inputs);
  showLists();
}

const RoleList& UIEditSaff::selectedRoles() const { return roles_->chosen(); }

// A reference into the branch row, so what it refers to changes when the user picks another
// branch. Copy it to keep a value.
const std::optional<Branch>& UIEditSaff::selectedBranch() const { return branch_->branch(); }

void UIEditSaff::prefill() {
  _firstNameC->setText(staff_.firstName);
  _lastNameC->setText(staff_.lastName);
  _phoneC->setText(staff_.phone);
  _passwordC->setText(staff_.password.value_or(QString()));
  roles_->setChosen(staff_.roles);
  branch_->setBranch(staff_.branch);
}

// Hands over what can be chosen, not what is chosen. The chips are rebuilt each time, so pointers
// to earlier chips must not be kept.
void UIEditSaff::showLists() {
  branch_->setBranches(inputs_.branches);
  roles_->setCatalogue(inputs_.roles);
}

// Nothing is saved unless the four fields pass. The result is a new Staff, filled field by field:
// one that is not assigned here reaches onSave with its default value. staff_ itself is left as it
// was, so a second "Update" starts from the same id and e-mail.
void UIEditSaff::submit() {
  FormGroup form;
  for (UITextFormField* field : {_firstNameC, _lastNameC, _phoneC, _passwordC}) form.add(field);
  if (!form.validateAll()) return;
  Staff edited;
  edited.id = staff_.id;
  edited.email = staff_.email;
  edited.firstName = _firstNameC->text();
  edited.lastName = _lastNameC->text();
  edited.phone = _phoneC->text();
  edited.roles = selectedRoles();
  edited.staffType = QString();
  edited.branch = selectedBranch();
  // An empty text skips the assignment, which is how onSave can tell "keep the old password" from
  // a new one.
  if (const QString password = _passwordC->text(); !password.isEmpty()) edited.password = password;
  if (inputs_.onSave) inputs_.onSave(edited);
}

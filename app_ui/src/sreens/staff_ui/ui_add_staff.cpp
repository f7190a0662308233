/*
 * Builds the three pages and the button they share, and gathers their input into one Staff. The
 * pager decides which page counts as shown: _navigate only asks it to move, and its
 * currentPageChanged signal sets pageIndex_ and the button's label, whether the button or a drag
 * caused the move. The checks run in _navigate, chosen by pageIndex_, so a drag passes them by;
 * the last step therefore looks at the choices again before calling onSave.
 */
#include "app_ui/src/sreens/staff_ui/ui_add_staff.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/sreens/staff_ui/branch_chooser_row.h"
#include "app_ui/src/sreens/staff_ui/role_choice_chips.h"
#include "app_ui/src/sreens/staff_ui/staff_form_parts.h"
#include "app_ui/src/sreens/staff_ui/swipe_pages.h"
#include "configuration/src/validation.h"

#include <QApplication>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used as the pager's page indexes, so the order must match the addPage calls in the constructor.
enum AddStaffStep { detailsStep, choicesStep, passwordStep };

// Returned without a parent; adding it to a page's column gives it one. The keyboard hint only
// steers input methods, while the validator decides what passes.
UITextFormField* addStaffField(const char* name, TextValidator validator, Qt::InputMethodHints keyboard = Qt::ImhNone) {
  auto* field = new UITextFormField({.keyboardType = keyboard,
                                     .textInputAction = TextInputAction::next,
                                     .validator = std::move(validator)});
  field->setObjectName(QString::fromLatin1(name));
  return field;
}

}  // namespace

UIAddStaff::UIAddStaff(UIAddStaffInputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("UIAddStaff"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 8, 0, 16);
  outer->setSpacing(8);

  auto* titleBar = new QHBoxLayout;
  titleBar->setContentsMargins(8, 0, 8, 0);
  // Looks up onClose when tapped, so a callback replaced through setInputs takes effect and an
  // empty one does nothing.
  CloseIconButton* close = closeIcon([this] {
    if (inputs_.onClose) inputs_.onClose();
  }, this);
  close->setObjectName(QStringLiteral("AddStaffClose"));
  QLabel* title = staffLabel(QStringLiteral("Add Staff"), 20, true, this);
  title->setObjectName(QStringLiteral("AddStaffTitle"));
  title->setAlignment(Qt::AlignCenter);
  titleBar->addWidget(close);
  titleBar->addWidget(title, 1);
  titleBar->addSpacing(close->width());  // keeps the title centred on the window
  outer->addLayout(titleBar);

  pages_ = new SwipePages(this);
  pages_->setObjectName(QStringLiteral("AddStaffPages"));
  // The three builders create the widgets that showLists and _navigate use, so they have to run
  // before the showLists call at the end.
  pages_->addPage(personalDetailsPage());
  pages_->addPage(branchAndRolesPage());
  pages_->addPage(passwordPage());
  connect(pages_, &SwipePages::currentPageChanged, this, [this](int page) { showPageIndex(page); });
  outer->addWidget(pages_, 1);

  // Has to exist before the pager's position first changes, as showPageIndex writes its label.
  next_ = new BigBtn(QStringLiteral("Next"), [this] { _navigate(); });
  next_->setObjectName(QStringLiteral("AddStaffNext"));
  next_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  next_->setMaximumWidth(kStaffFormWidth);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->setContentsMargins(16, 0, 16, 0);
  buttonRow->addWidget(next_);
  outer->addLayout(buttonRow);

  showLists();
}

void UIAddStaff::setInputs(UIAddStaffInputs inputs) {
  inputs_ = std::move(inputs);
  showLists();
}

// Passes the lists in inputs_ on to the two choosers; the typed fields are not touched.
void UIAddStaff::showLists() {
  branch_->setBranches(inputs_.branches);
  roles_->setCatalogue(inputs_.roles);
}

const RoleList& UIAddStaff::selectedRoles() const { return roles_->chosen(); }

const std::optional<Branch>& UIAddStaff::selectedBranch() const { return branch_->branch(); }

QWidget* UIAddStaff::personalDetailsPage() {
  QVBoxLayout* column = nullptr;
  QScrollArea* page = staffScrollColumn(QStringLiteral("AddStaffPersonalDetails"), &column);
  // The widget the layout sits on is what validateAll gets later: it holds these four fields and
  // not the password.
  personalDetails_ = column->parentWidget();
  firstName_ = addStaffField("StaffFirstName", [](const QString& text) { return emptyValidation(text); });
  lastName_ = addStaffField("StaffLastName", [](const QString& text) { return emptyValidation(text); });
  phone_ = addStaffField("StaffPhone", [](const QString& text) { return phoneValidation(text); }, Qt::ImhDialableCharactersOnly);
  email_ = addStaffField("StaffEmail", [](const QString& text) { return emailValidation(text); }, Qt::ImhEmailCharactersOnly);
  addLabelledField(column, QStringLiteral("First name"), firstName_);
  addLabelledField(column, QStringLiteral("Last name"), lastName_);
  addLabelledField(column, QStringLiteral("Phone"), phone_);
  addLabelledField(column, QStringLiteral("Email"), email_);
  column->addStretch(1);
  return page;
}

QWidget* UIAddStaff::branchAndRolesPage() {
  QVBoxLayout* column = nullptr;
  QScrollArea* page = staffScrollColumn(QStringLiteral("AddStaffBranchAndRoles"), &column);
  branchErrorLine_ = selectAtLeastOneLine(QStringLiteral("AddStaffBranchError"));
  column->addWidget(branchErrorLine_);
  branch_ = new BranchChooserRow;
  column->addWidget(branch_);
  column->addSpacing(20);
  QLabel* heading = staffLabel(QStringLiteral("Choose roles and areas\nto grant access to : "), 24, true);
  heading->setObjectName(QStringLiteral("AddStaffRolesHeading"));
  column->addWidget(heading);
  column->addSpacing(8);
  rolesErrorLine_ = selectAtLeastOneLine(QStringLiteral("AddStaffRolesError"));
  column->addWidget(rolesErrorLine_);
  column->addSpacing(8);
  roles_ = new RoleChoiceChips(RoleChoiceRule::thisVeryRole());
  column->addWidget(roles_);
  column->addStretch(1);
  return page;
}

QWidget* UIAddStaff::passwordPage() {
  QVBoxLayout* column = nullptr;
  QScrollArea* page = staffScrollColumn(QStringLiteral("AddStaffPasswordPage"), &column);
  // The eye handler reads password_ through this when tapped, by which time it is assigned.
  // Submitting the field runs the same step as the button.
  password_ = new UITextFormField({
      .type = TextFieldType::password,
      .keyboardType = Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase,
      .textInputAction = TextInputAction::done,
      .obscureText = hidePassword_,
      .onEyeTap =
          [this] {
            hidePassword_ = !hidePassword_;
            password_->setObscureText(hidePassword_);
          },
      .autofillHints = {QStringLiteral("password")},
      .validator = [](const QString& text) { return passwordValidation(text); },
      .onFieldSubmitted = [this](const QString&) { _navigate(); },
  });
  password_->setObjectName(QStringLiteral("StaffPassword"));
  addLabelledField(column, QStringLiteral("Password"), password_);
  column->addStretch(1);
  return page;
}

void UIAddStaff::_navigate() {
  switch (pageIndex_) {
    case detailsStep:
      // Focus is dropped before the check, and only when it lies inside this screen, so no field
      // keeps the caret while its page slides away.
      if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
      // pageIndex_ changes only when the slide is half a page in, so a second tap before that
      // repeats the details check.
      if (validateAll(personalDetails_)) movePageTo(choicesStep);
      break;
    case choicesStep:
      // Both flags are set before the lines are updated, so two missing choices are reported
      // together. Making a choice does not update the lines; the next check does.
      rolesError_ = selectedRoles().isEmpty();
      branchError_ = !selectedBranch().has_value();
      showErrors();
      if (!rolesError_ && !branchError_) movePageTo(passwordStep);
      break;
    default: {
      // The details page is not checked again: it was checked on the way, or skipped by dragging.
      if (!password_->validate()) break;
      if (selectedRoles().isEmpty() || !selectedBranch()) {
        // Reached by dragging past the choices: show what is missing rather than do nothing.
        rolesError_ = selectedRoles().isEmpty();
        branchError_ = !selectedBranch().has_value();
        showErrors();
        movePageTo(choicesStep);
        break;
      }
      // Lives only until this case ends, so onSave must copy what it wants to keep. The pages stay
      // as they are after the call.
      Staff staff;
      staff.id = 0;
      staff.email = email_->text();
      staff.firstName = firstName_->text();
      staff.lastName = lastName_->text();
      staff.phone = phone_->text();
      staff.password = password_->text();
      staff.roles = selectedRoles();
      staff.staffType = QString();
      staff.branch = selectedBranch();
      if (inputs_.onSave) inputs_.onSave(staff);
      break;
    }
  }
}

void UIAddStaff::movePageTo(int page) { pages_->animateToPage(page, pageMoveMs, QEasingCurve::OutQuad); }

void UIAddStaff::showErrors() {
  rolesErrorLine_->setVisible(rolesError_);
  branchErrorLine_->setVisible(branchError_);
}

void UIAddStaff::showPageIndex(int page) {
  pageIndex_ = page;
  next_->setText(page == passwordStep ? QStringLiteral("Complete") : QStringLiteral("Next"));
}

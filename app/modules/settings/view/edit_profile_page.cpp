/*
 * Shows the profile form while the session has data, and a loading or an empty view otherwise.
 * Each change of the session service runs refresh, which fills the form from the user in that
 * session. The form's update comes back through save, which hands the request to runReportedAction
 * together with the toast texts and the way back.
 */
#include "app/modules/settings/view/edit_profile_page.h"

#include "app/modules/app/view/reported_action.h"
#include "app/modules/app/view/screen_stack.h"
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app_ui/src/sreens/settings_ui/ui_edit_profile.h"

EditProfilePage::EditProfilePage(ProviderContainer& container, EditAccountNavigation navigation, QWidget* parent)
    : QWidget(parent), container_(container), navigation_(std::move(navigation)) {
  setObjectName(QStringLiteral("EditProfilePage"));
  // A session that cannot be signed in again is explained (with "Retry") by the shell around the page.
  stack_ = new ScreenStack(this, QString(), {}, QStringLiteral("RetryProfile"));
  stack_->addBackWhileNoScreen([this] { if (navigation_.goBack) navigation_.goBack(); }, QStringLiteral("EditProfileBack"));
  container_.watch(authenticationServiceProvider, this, [this] { refresh(); });
  refresh();
}

UIEditProfile* EditProfilePage::screen() const { return stack_->shown(screen_); }

void EditProfilePage::refresh() {
  // Copied, so that `data` stays valid while the inputs are built from it.
  const AuthState session = container_.read(authenticationServiceProvider)->state();
  const AuthData* data = session.dataOrNull();
  if (!data) {
    if (session.isLoading()) stack_->showLoading();
    else stack_->showEmpty();
    return;
  }
  // The email goes to the form but does not come back: onUpdate carries only the two names and the
  // phone.
  UIEditProfileInputs inputs{
      .firstName = data->user.firstName,
      .lastName = data->user.lastName,
      .phone = data->user.phone,
      .email = data->user.email,
      .onBack = navigation_.goBack,
      .onUpdate = [this](const QString& first, const QString& last, const QString& phone) { save(first, last, phone); },
  };
  stack_->showScreen(screen_, std::move(inputs));
}

void EditProfilePage::save(const QString& firstName, const QString& lastName, const QString& phone) {
  runReportedAction(this, container_.read(authenticationServiceProvider)->updateUserProfile(firstName, lastName, phone),
                    QStringLiteral("Profile updated"), QStringLiteral("Unable to update Profile"), navigation_.goBack);
}

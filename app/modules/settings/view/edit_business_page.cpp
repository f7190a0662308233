/*
 * Shows the business form while the session has data, and a loading or an empty view otherwise.
 * Each change of the session service runs refresh, which builds the form's inputs anew. The text
 * fields are saved through runReportedAction, while a new logo goes from pickLogo through
 * previewImage and upload to the uploadAndSave coroutine. That coroutine outlives the call that
 * starts it, so it holds the page and the preview by QPointer and the session service by
 * shared_ptr.
 */
#include "app/modules/settings/view/edit_business_page.h"

#include "app/modules/app/view/failure_toast.h"
#include "app/modules/app/view/reported_action.h"
#include "app/modules/app/view/screen_stack.h"
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/networking/apis/image_upload.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/sreens/settings_ui/logo_preview.h"
#include "app_ui/src/sreens/settings_ui/ui_edit_business.h"
#include "platform/launch.h"

#include <QPointer>

namespace {

// The pharmacode is whatever JSON the backend keeps; the field shows it as text, nothing for none.
QString pharmacodeText(const Json& pharmacode) {
  if (pharmacode.is_null()) return QString();
  // A string is taken as it is, because dump() would put quotes around it; a number such as 123
  // becomes "123".
  const QString text = pharmacode.is_string() ? QString::fromStdString(pharmacode.get<std::string>())
                                              : QString::fromStdString(pharmacode.dump());
  // A string holding the word null counts as no pharmacode too, the same as a JSON null.
  return text == QLatin1String("null") ? QString() : text;
}

// Which step of the logo change failed decides the toast: the upload, or saving its address.
struct LogoStepFailed {
  QString text;
  std::exception_ptr failure;
};

// The parameters are taken by value so that the coroutine's frame owns them; references to the
// caller's variables would dangle after the first suspension.
QCoro::Task<> uploadAndSave(QPointer<QWidget> page, QPointer<QWidget> preview, ImageUploadTarget target,
                            std::shared_ptr<AuthenticationNotifier> auth, QString filePath, QString userId) {
  // Kept outside the handlers so that one place below checks the page, closes the overlay and
  // reports either failure.
  std::optional<LogoStepFailed> failed;
  try {
    const QString link = co_await imageUpload(std::move(target), filePath, userId);
    try {
      co_await auth->updateBusinessLogo(link);
    } catch (...) {
      // Caught here, a failed save does not reach the outer handler, which would report it as a
      // failed upload.
      failed = LogoStepFailed{QStringLiteral("Unable to update Profile"), std::current_exception()};
    }
  } catch (...) {
    failed = LogoStepFailed{QStringLiteral("Could not upload file"), std::current_exception()};
  }
  if (!page) co_return;  // the page's overlay went with it
  closeLoading(page);
  if (failed) {
    showFailureToast(page, failed->text, failed->failure);
    co_return;
  }
  // A preview destroyed during the upload has left this pointer null.
  if (preview) closeAdialog(preview);
}

}  // namespace

EditBusinessPage::EditBusinessPage(ProviderContainer& container, EditAccountNavigation navigation, PickPicture pickPicture,
                                   QWidget* parent)
    : QWidget(parent), container_(container), navigation_(std::move(navigation)), pickPicture_(std::move(pickPicture)) {
  setObjectName(QStringLiteral("EditBusinessPage"));
  // A session that cannot be signed in again is explained (with "Retry") by the shell around the page.
  stack_ = new ScreenStack(this, QString(), {}, QStringLiteral("RetryBusiness"));
  // goBack may be empty, and calling an empty std::function throws.
  stack_->addBackWhileNoScreen([this] { if (navigation_.goBack) navigation_.goBack(); }, QStringLiteral("EditBusinessBack"));
  container_.watch(authenticationServiceProvider, this, [this] { refresh(); });
  refresh();
}

UIEditBusiness* EditBusinessPage::screen() const { return stack_->shown(screen_); }

void EditBusinessPage::refresh() {
  // A copy of the state, so `data` points into this local and stays valid to the end of the
  // method.
  const AuthState session = container_.read(authenticationServiceProvider)->state();
  const AuthData* data = session.dataOrNull();
  if (!data) {
    if (session.isLoading()) stack_->showLoading();
    else stack_->showEmpty();
    return;
  }
  // A branch without a business still gets the form, with its fields blank.
  const std::optional<Business>& business = data->branch.business;
  UIEditBusinessInputs inputs{
      .onBack = navigation_.goBack,
      .onUpdate = [this](const QString& address, const QString& name, const QString& pharmacode) {
        save(address, name, pharmacode);
      },
      .businessName = business ? business->name.value_or(QString()) : QString(),
      .businessAddress = business ? business->address.value_or(QString()) : QString(),
      .pharmacode = business ? pharmacodeText(business->pharmacode) : QString(),
      .logo = business ? business->businessLogo.value_or(QString()) : QString(),
      .onPickLogo = [this] { pickLogo(); },
  };
  stack_->showScreen(screen_, std::move(inputs));
}

void EditBusinessPage::save(const QString& businessAddress, const QString& businessName, const QString& pharmacode) {
  runReportedAction(this,
                    container_.read(authenticationServiceProvider)->updateBusiness(businessAddress, businessName, pharmacode),
                    QStringLiteral("Profile updated"), QStringLiteral("Unable to update Profile"), navigation_.goBack);
}

void EditBusinessPage::pickLogo() {
  const AuthData* data = container_.read(authenticationServiceProvider)->state().dataOrNull();
  if (!data || !pickPicture_) return;
  // Copied out before the picker runs: the default one is a modal dialog whose event loop can
  // deliver a session change, after which `data` may be stale.
  const QString userId = QString::number(data->user.userId);
  const std::optional<QString> path = pickPicture_(this);
  if (path) previewImage(*path, userId);
}

ADialog* EditBusinessPage::previewImage(const QString& filePath, const QString& userId) {
  auto* preview = new LogoPreview(filePath);
  connect(preview, &LogoPreview::uploadPressed, this,
          [this, preview, filePath, userId] { upload(preview, filePath, userId); });
  return openAdialog(this, preview, ADialog::Layout::fullWindow);
}

void EditBusinessPage::upload(QWidget* preview, const QString& filePath, const QString& userId) {
  auto auth = container_.read(authenticationServiceProvider);
  const AuthData* data = auth->state().dataOrNull();
  // The session is read again because it can have ended while the preview was open; without one no
  // upload starts and no overlay is raised.
  if (!data) return;
  ImageUploadTarget target =
      ImageUploadTarget::fromRegistry(container_, data->tokenData.accessToken, data->branch.id);
  // Raised before the launch, since uploadAndSave closes it when it finishes.
  loading(this);
  platform::launch(uploadAndSave(QPointer<QWidget>(this), QPointer<QWidget>(preview), std::move(target),
                                 std::move(auth), filePath, userId),
                   "logo upload");
}

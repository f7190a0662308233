#include "app/modules/authentication/view/authentication_page.h"

#include "app/modules/app/view/failure_toast.h"
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/local_storage/store_unavailable.h"
#include "app/modules/networking/apis/custom_exception.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/shared/placeholder/toast.h"
#include "app_ui/src/sreens/auth_ui/ui_welcome_splash.h"
#include "configuration/src/environment.h"
#include "configuration/src/utils.h"
#include "platform/launch.h"
#include "platform/lifetime.h"
#include "platform/provider.h"

#include <QVBoxLayout>

namespace {

void openMarketingPage(const char* path) { launchWeb(AppConfig::instance().marketingSite + QLatin1String(path)); }

}  // namespace

AuthenticationPage::AuthenticationPage(Push push, QWidget* parent) : QWidget(parent), push_(std::move(push)) {
  setObjectName("AuthenticationPage");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  screen_ = new UIWelcomeSplash(SignInActions{
      .onLogIn = [this] { platform::launch(onLogIn(), "sign-in"); },
      .onJoin = [this] { if (push_) push_(QString::fromLatin1(joinLocation)); },
      .onForgotPassword = [this] { if (push_) push_(QString::fromLatin1(forgotPasswordLocation)); },
      .onTerms = [] { openMarketingPage("/terms-and-conditions"); },
      .onPrivacy = [] { openMarketingPage("/privacy"); },
  }, this);  // built in place: putting a finished screen into its parent styles all of it over again
  layout->addWidget(screen_);
}

QCoro::Task<> AuthenticationPage::onLogIn() {
  if (!screen_->validateForm()) co_return;
  // The password goes as typed: spaces may be part of it.
  const QString email = screen_->email().trimmed();
  const QString password = screen_->password();
  auto session = ProviderContainer::instance().read(authenticationServiceProvider);
  auto self = platform::alive(this);
  loading(this);
  QString failure;
  std::exception_ptr unexplained;  // a failure whose answer may still say why (too many attempts)
  try {
    co_await session->newLogin(email, password);
  } catch (const UnauthorisedException&) {
    failure = QStringLiteral("Invalid email or password");
  } catch (const StoreUnavailable& unavailable) {
    // Signed in, but nothing could be kept: say where, or the user is just back at this screen.
    failure = QStringLiteral("Unable to login\n") + unavailable.text();
  } catch (...) {
    failure = QStringLiteral("Unable to login");
    unexplained = std::current_exception();
  }
  // On success the navigation rebuild removes this page and its overlay.
  if (!self || failure.isEmpty()) co_return;
  closeLoading(this);
  showFailureToast(this, failure, unexplained);
}

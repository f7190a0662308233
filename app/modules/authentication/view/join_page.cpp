#include "app/modules/authentication/view/join_page.h"

#include "app/modules/app/view/reported_action.h"
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app_ui/src/sreens/auth_ui/ui_join.h"
#include "platform/provider.h"

#include <QVBoxLayout>

JoinPage::JoinPage(ProviderContainer& container, std::function<void()> goBack, QWidget* parent)
    : QWidget(parent), container_(container), goBack_(std::move(goBack)) {
  setObjectName(QStringLiteral("JoinPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  screen_ = new UIJoin(UIJoinActions{
      .onBack = [this] { if (goBack_) goBack_(); },
      .onCreate = [this](const RegisterProps& props) { create(props); },
  });
  layout->addWidget(screen_);
}

void JoinPage::create(const RegisterProps& props) {
  // A refusal (an e-mail already registered, a password the server finds too short) says why after
  // the failure text; the screen keeps what was typed so only the faulty answer needs changing.
  runReportedAction(this, container_.read(authenticationServiceProvider)->createAccount(props),
                    QStringLiteral("Account created"), QStringLiteral("Unable to create account"));
}

/*
 * Takes a picture of the window, then opens a prompt whose callbacks send the report or close the
 * dialog. The session is read when the user sends, not when the prompt opens, so a branch changed
 * in between is the one used. The container is held by plain pointer and has to outlive the
 * prompt.
 */
#include "app/modules/app/view/feedback_flow.h"

#include "app/modules/app/service/feedback_service.h"
#include "app/modules/app/view/reported_action.h"
#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/networking/apis/http_transport_provider.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/window_cover.h"
#include "app_ui/src/sreens/settings_ui/feedback_prompt.h"
#include "configuration/src/environment.h"
#include "platform/provider.h"

#include <QBuffer>
#include <QPointer>

namespace {

// A null picture cannot be saved, so the result is then an empty array.
QByteArray pngOf(const QPixmap& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

void openFeedbackPrompt(ProviderContainer& container, QWidget* context, const QString& route) {
  QWidget* window = contextWindow(context);
  // Has to come before openAdialog(), or the prompt would be in its own picture.
  const QPixmap screenshot = window ? window->grab() : QPixmap();
  ProviderContainer* registry = &container;
  // The callbacks are made before the prompt exists, so they share this holder, which the
  // assignment below fills. The inner QPointer turns null once the prompt is destroyed.
  auto prompt = std::make_shared<QPointer<FeedbackPrompt>>();
  *prompt = new FeedbackPrompt({
      .screenshot = screenshot,
      .maxCharacters = kFeedbackMaxCharacters,
      .onSend = [registry, prompt, screenshot, route](const QString& text, bool withScreenshot) {
        if (!*prompt) return;
        const auto auth = registry->read(authenticationServiceProvider);
        const AuthData* session = auth->state().dataOrNull();
        if (!session) return;
        FeedbackReport report{.text = text, .route = route, .version = AppConfig::instance().version,
                              .screenshotPng = withScreenshot ? std::optional<QByteArray>(pngOf(screenshot)) : std::nullopt};
        // The prompt is the page of the action: it closes only on success, and after a failure it
        // stays open for another try.
        runReportedAction(*prompt,
                          sendFeedback(ApiProvider(AppConfig::instance().baseUrl, registry->read(httpTransportProvider), session->branch.id),
                                       session->tokenData.accessToken, std::move(report)),
                          QStringLiteral("Thank you for your feedback"), QStringLiteral("Unable to send feedback"),
                          [prompt] {
                            if (*prompt) closeAdialog(*prompt);
                          });
      },
      .onClose = [prompt] {
        if (*prompt) closeAdialog(*prompt);
      },
  });
  openAdialog(context, *prompt);
}

#include "app/modules/app/view/failure_toast.h"

#include "app/modules/networking/apis/custom_exception.h"
#include "app_ui/src/shared/placeholder/toast.h"
#include "configuration/src/json_read.h"

#include <QLabel>

namespace {
// The backend answers {"message": "..."}; anything else (a proxy's page) says nothing useful.
std::optional<QString> messageOf(const QString& answerBody) {
  const Json body = Json::parse(answerBody.toStdString(), nullptr, false);
  if (!body.is_object()) return std::nullopt;
  const auto message = body.find("message");
  if (message == body.end() || !message->is_string()) return std::nullopt;
  const QString text = QString::fromStdString(message->get<std::string>()).trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}
}  // namespace

std::optional<QString> refusalReason(std::exception_ptr failure) {
  if (!failure) return std::nullopt;
  try {
    std::rethrow_exception(failure);
  } catch (const BadRequestException& refused) {
    return messageOf(refused.message());
  } catch (const UnauthorisedException& forbidden) {
    // A right the caller lacks (a manager granting ADMIN) is a 403 that says which.
    return messageOf(forbidden.message());
  } catch (const FetchDataException& unanswered) {
    if (unanswered.answerBody().isEmpty()) return std::nullopt;
    return messageOf(unanswered.answerBody());
  } catch (...) {
  }
  return std::nullopt;
}

QWidget* showFailureToast(QWidget* context, const QString& text, std::exception_ptr failure) {
  const std::optional<QString> reason = refusalReason(failure);
  QWidget* toast = showToast(context, reason ? text + QLatin1Char('\n') + *reason : text);
  // The reason is the backend's text: shown as plain text, whatever a product name holds.
  if (auto* label = toast ? toast->findChild<QLabel*>(QStringLiteral("ToastText")) : nullptr)
    label->setTextFormat(Qt::PlainText);
  return toast;
}

/*
 * Builds the report's JSON and posts it; without a picture the "screenshot" key is left out rather
 * than sent as null.
 */
#include "app/modules/app/service/feedback_service.h"

Json FeedbackReport::body() const {
  Json json = Json::object();
  json["text"] = text.toStdString();
  json["route"] = route.toStdString();
  json["version"] = version.toStdString();
  if (screenshotPng) json["screenshot"] = screenshotPng->toBase64().toStdString();
  return json;
}

QCoro::Task<> sendFeedback(ApiProvider api, QString token, FeedbackReport report) {
  // Lives in the coroutine frame, so it lasts until the post completes.
  const std::optional<Json> body(report.body());
  co_await api.post(QStringLiteral("/feedback"), body, token);
}

#pragma once
// Feedback from inside the application, sent to our own backend: what the user wrote, the screen they
// were on, the installed version and, when they agreed, a picture of the window.

#include "app/modules/networking/apis/api_provider.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

inline constexpr int kFeedbackMaxCharacters = 5000;

struct FeedbackReport {
  QString text;
  QString route;
  QString version;
  std::optional<QByteArray> screenshotPng;

  // The body of POST "/feedback": "text", "route", "version" and, with a picture, "screenshot" as base64.
  Json body() const;
};

// POST "/feedback" with the session's token; a refusal throws the API client's exception (its reason
// says why: too long, too many this hour, ...).
QCoro::Task<> sendFeedback(ApiProvider api, QString token, FeedbackReport report);

#pragma once
// A message the backend keeps for the business: what happened ("action", the title) and its text.
#include "configuration/src/json_read.h"

#include <QList>
#include <QString>

#include <optional>

struct ApiNotification {
  qint64 id = 0;
  QString action;
  QString message;
  std::optional<QString> body;
  std::optional<bool> read;

  // "id", "action" and "message" are required; "body" and "read" may be absent or null. Any other kind
  // of value fails.
  static ApiNotification fromJson(const Json& json);
  // One per element of the array, in order; one that does not convert fails the list.
  static QList<ApiNotification> fromSidApi(const Json& array);
};

using NotificationList = QList<ApiNotification>;

/*
 * Converts the backend's messages in two layers: the list conversion insists on an array, then
 * passes each element to the single-object conversion, so a throw there leaves no partial list.
 */
#include "app/modules/app/model/api_notification.h"

ApiNotification ApiNotification::fromJson(const Json& json) {
  return {.id = requireInt(json, "id"),
          .action = requireText(json, "action"),
          .message = requireText(json, "message"),
          .body = readText(json, "body"),
          .read = readBool(json, "read")};
}

QList<ApiNotification> ApiNotification::fromSidApi(const Json& array) {
  if (!array.is_array()) throw JsonTypeError("messages", "a list", &array);
  QList<ApiNotification> list;
  list.reserve(qsizetype(array.size()));
  for (const Json& element : array) list.append(fromJson(element));
  return list;
}

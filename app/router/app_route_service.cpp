#include "app/router/app_route_service.h"

#include "app/modules/local_storage/storage.h"
#include "configuration/src/environment.h"

AppRouteService::AppRouteService() : m_user(LocalStorage::instance().nosql().user()) {}

void AppRouteService::refreshUser() {
  m_user = LocalStorage::instance().nosql().user();
  notifyListeners();
}

void AppRouteService::setNeedUpdate() {
  m_needUpdate = true;
  notifyListeners();
}

std::optional<QString> AppRouteService::handleRedirect(const QString& location) const {
  if (location == AppConfig::instance().webOriginRoot) return QStringLiteral("/");
  if (!m_user) {
    if (location.startsWith(QLatin1String("/login"))) return std::nullopt;
    return QStringLiteral("/login");
  }
  // Already on "/update": staying is the same as going there.
  if (m_needUpdate && location != QLatin1String("/update")) return QStringLiteral("/update");
  return std::nullopt;
}

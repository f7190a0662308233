#pragma once
// What the router's redirects depend on: the stored user and whether this build is too old. Every
// notification rebuilds the router, which starts again at "/" and redirects; that is how sign-in
// lands on the dashboard, sign-out on "/login" and an outdated installation on "/update".

#include "configuration/src/data_models/authprops_data.h"
#include "platform/notifier.h"
#include "platform/provider.h"

#include <QString>

#include <memory>
#include <optional>

class AppRouteService : public NotifierBase {
  Q_OBJECT
 public:
  // Reads the stored user (the store must be open).
  AppRouteService();

  const std::optional<SelvarinexUser>& user() const { return m_user; }
  bool needUpdate() const { return m_needUpdate; }

  // Re-reads the stored user, then notifies (after sign-in, registration and sign-out).
  void refreshUser();
  // Marks the build as too old for the backend, then notifies; never cleared within the process.
  void setNeedUpdate();

  // The redirect rule for a location being entered: a path to go to instead, or none to stay.
  std::optional<QString> handleRedirect(const QString& location) const;

 private:
  std::optional<SelvarinexUser> m_user;
  bool m_needUpdate = false;
};

// Lives for the whole process; the router provider watches it.
inline const Provider<AppRouteService> appRouteService{"appRouteService",
                                                      [](Ref&) { return std::make_shared<AppRouteService>(); }};

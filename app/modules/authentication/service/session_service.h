#pragma once
// The base of every business service: it is created from the session value, holds the session
// (none until there is one), and its ApiProvider sends the current branch as X-Branch-Id.
//
//   class StockNotifier : public Notifier<StockState>, public SessionService {
//    public:
//     StockNotifier(Ref ref, std::optional<AuthData> session) : SessionService(std::move(ref), std::move(session)) {
//       if (hasSession()) platform::launch(init(), "stock");
//     }
//   };
//   inline const Provider<StockNotifier> stockServiceProvider{"stockServiceProvider", [](Ref& ref) {
//     return std::make_shared<StockNotifier>(ref, watchSession(ref));
//   }};

#include "app/modules/networking/apis/api_provider.h"
#include "configuration/src/data_models/authprops_data.h"
#include "platform/provider.h"

#include <QString>

#include <optional>

// Inside a provider factory: the current session, and a dependency on it, so the service is
// discarded and recreated at every sign-in, silent sign-in and branch switch.
std::optional<AuthData> watchSession(Ref& ref);

class SessionService {
 public:
  SessionService(Ref ref, std::optional<AuthData> authData);

  bool hasSession() const { return authData.has_value(); }
  // The session's access token; empty without a session.
  QString token() const;

 protected:
  Ref ref;
  std::optional<AuthData> authData;
  ApiProvider api;
};

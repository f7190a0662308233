/*
 * Ties a service to the session: its factory reads the current value through watchSession, and the
 * constructor takes the API client's branch from it.
 */
#include "app/modules/authentication/service/session_service.h"

#include "app/modules/authentication/service/authentication_notifier.h"

#include <utility>

std::optional<AuthData> watchSession(Ref& ref) {
  return ref.watch(authenticationServiceProvider)->state().valueOrNone();
}

namespace {
std::optional<qint64> branchOf(const std::optional<AuthData>& session) {
  return session ? std::optional<qint64>(session->branch.id) : std::nullopt;
}
}  // namespace

// The client is built from the members because the parameters are already moved from, so api must
// stay declared after ref and authData.
SessionService::SessionService(Ref ref, std::optional<AuthData> authData)
    : ref(std::move(ref)), authData(std::move(authData)), api(ApiProvider::fromRegistry(this->ref, branchOf(this->authData))) {}

QString SessionService::token() const { return authData ? authData->tokenData.accessToken : QString(); }

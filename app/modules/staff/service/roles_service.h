#pragma once
// The catalogue of roles that can be granted to staff, fetched once per session
// value.

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

#include "app/modules/authentication/service/session_service.h"
#include "configuration/src/staff/staff_role.h"
#include "platform/provider.h"

// How long the catalogue stays loading without a session; a sign-in recomputes
// it long before.
inline constexpr std::chrono::seconds kRolesWithoutSessionWait{3600};

// GET "/users/roles/all" with `client` and the session's token: the role
// objects in the backend's order (an answer that is not an array of objects
// throws). Without a session nothing is asked: it waits
// kRolesWithoutSessionWait and then fails with UnauthorisedException.
QCoro::Task<RoleList> fetchRoleCatalogue(ApiProvider client, std::optional<AuthData> session);

inline const FutureProvider<RoleList> rolesServiceProvider{
    "rolesServiceProvider", [](Ref ref) {
      std::optional<AuthData> session = watchSession(ref);
      const std::optional<qint64> branchId = session ? std::optional<qint64>(session->branch.id) : std::nullopt;
      return fetchRoleCatalogue(ApiProvider::fromRegistry(ref, branchId), std::move(session));
    }};

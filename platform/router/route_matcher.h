#pragma once
// Matches a location against the route table: the chain of routes from the top to the leaf.

#include "platform/router/route.h"

#include <optional>

namespace platform {

struct MatchedRoute {
  const Route* route = nullptr;
  const ShellRoute* shell = nullptr;  // the shell it was declared in, or nullptr
  RouteState state;                   // matchedLocation, fullPath and name of this route
};

struct RouteMatch {
  QString location;             // as navigated
  std::vector<MatchedRoute> chain;  // top-level route first, matched leaf last
  const MatchedRoute& leaf() const { return chain.back(); }
};

// The first route (in table order, children before the next sibling) whose full pattern matches the
// location's path exactly; none when no route does. Every state of the chain carries all parameters.
std::optional<RouteMatch> matchLocation(const std::vector<RouteNode>& table, const QString& location);

// The state for a location before (or without) a match: location, path and query parameters only.
RouteState unmatchedState(const QString& location);

// The location of the route named `name` with `params` filled in (values percent-encoded) and `query`
// appended; none when no route has that name or a parameter is missing.
std::optional<QString> namedLocation(const std::vector<RouteNode>& table, const QString& name,
                                     const QMap<QString, QString>& params, const QMap<QString, QString>& query = {});

}  // namespace platform

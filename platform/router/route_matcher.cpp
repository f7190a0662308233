/*
 * Translates between location strings and the route table, in both directions. Matcher splits a
 * location's path into segments once, then walks the table depth first, growing a chain of routes
 * and undoing each step that leads nowhere; finish then copies the collected parameters into the
 * whole chain. The reverse way, findNamed builds the full pattern of a named route and
 * namedLocation fills in its parameters. Matches point into the table, so it must outlive them
 * unchanged.
 */
#include "platform/router/route_matcher.h"

#include <QUrl>
#include <QUrlQuery>

namespace platform {

// A missing parameter reads as an empty string, which toInt rejects just like "12a" or a number
// too large for int.
int RouteState::intParam(const QString& name, int fallback) const {
  bool ok = false;
  const int value = pathParameters.value(name).toInt(&ok, 10);
  return ok ? value : fallback;
}

namespace {

// "/orders" and ":oid" give "/orders/:oid"; a parent of "/" adds no second slash, and a path with
// its own leading slash ignores the parent.
QString joinPattern(const QString& parentFullPath, const QString& path) {
  if (path.startsWith(u'/')) return path;
  if (parentFullPath.isEmpty() || parentFullPath == QStringLiteral("/")) return u'/' + path;
  return parentFullPath + u'/' + path;
}

QMap<QString, QString> queryOf(const QUrl& url) {
  QMap<QString, QString> query;
  // A repeated key keeps its last value: "?tab=1&tab=2" yields "2".
  for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) query.insert(key, value);
  return query;
}

class Matcher {
 public:
  explicit Matcher(const QString& location) : m_url(location) {
    // Split while still encoded, decode afterwards: an escaped slash in "/files/a%2Fb" stays
    // inside its segment, which then decodes to "a/b". Empty parts are skipped, so "/orders/"
    // matches like "/orders".
    m_raw = m_url.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts);
    for (const QString& segment : m_raw) m_decoded.append(QUrl::fromPercentEncoding(segment.toUtf8()));
  }

  // A failed attempt leaves m_chain and m_params as it found them, so the next route starts clean.
  // A successful one moves the chain out, so a Matcher serves one run.
  std::optional<RouteMatch> run(const std::vector<RouteNode>& table, const QString& location) {
    for (const RouteNode& node : table) {
      if (const Route* route = std::get_if<Route>(&node)) {
        if (matchRoute(*route, nullptr, 0, QString())) return finish(location);
      } else {
        const ShellRoute& shell = std::get<ShellRoute>(node);
        for (const Route& child : shell.routes) {
          if (matchRoute(child, &shell, 0, QString())) return finish(location);
        }
      }
    }
    return std::nullopt;
  }

 private:
  // Matches `route` from segment `index` on and, on success, leaves the chain down to the leaf in
  // m_chain. For "/orders/5", the route "/orders" takes one segment and its child ":oid" the
  // second, which ends the path.
  bool matchRoute(const Route& route, const ShellRoute* shell, qsizetype index, const QString& parentFullPath) {
    const QStringList pattern = route.path.split(u'/', Qt::SkipEmptyParts);
    // Keeps the indexing below in range. A path of "/" has no segments, so it consumes nothing and
    // its children start at the same index.
    if (index + pattern.size() > m_decoded.size()) return false;
    QMap<QString, QString> found;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
      const QString& part = pattern[i];
      const QString& segment = m_decoded[index + i];
      if (part.startsWith(u':')) {
        found.insert(part.mid(1), segment);
      } else if (part != segment) {
        return false;
      }
    }
    const qsizetype next = index + pattern.size();
    MatchedRoute matched;
    matched.route = &route;
    matched.shell = shell;
    matched.state.fullPath = joinPattern(parentFullPath, route.path);
    // Built from the encoded segments, so it can be navigated to again as it stands.
    matched.state.matchedLocation = u'/' + m_raw.mid(0, next).join(u'/');
    matched.state.name = route.name;
    // The key leaves out the query: "/orders/5?tab=1" and "/orders/5?tab=2" count as the same
    // page, "/orders/6" as another.
    matched.state.pageKey = matched.state.matchedLocation;

    // The whole map is saved because a child may overwrite a parent's parameter of the same name;
    // removing the new keys would not bring the old value back.
    const QMap<QString, QString> before = m_params;
    m_params.insert(found);
    m_chain.push_back(matched);
    if (next == m_decoded.size()) return true;
    // Segments are left over, so this route counts only if a child consumes the rest.
    for (const Route& child : route.routes) {
      if (matchRoute(child, shell, next, matched.state.fullPath)) return true;
    }
    m_chain.pop_back();
    m_params = before;
    return false;
  }

  RouteMatch finish(const QString& location) {
    const QMap<QString, QString> query = queryOf(m_url);
    for (MatchedRoute& matched : m_chain) {
      matched.state.pathParameters = m_params;
      matched.state.queryParameters = query;
      matched.state.location = matched.state.matchedLocation;
    }
    // Ancestors keep their own path as location; the leaf gets the full one with its query.
    m_chain.back().state.location = location;
    return RouteMatch{location, std::move(m_chain)};
  }

  QUrl m_url;
  QStringList m_raw;
  QStringList m_decoded;
  QMap<QString, QString> m_params;
  std::vector<MatchedRoute> m_chain;
};

// Finds the route called `name` in `route`'s subtree; fills in its full pattern.
bool findNamed(const Route& route, const QString& name, const QString& parentFullPath, QString& fullPath) {
  const QString path = joinPattern(parentFullPath, route.path);
  // Checked before the children, so with duplicate names the first one declared wins.
  if (route.name == name) {
    fullPath = path;
    return true;
  }
  for (const Route& child : route.routes) {
    if (findNamed(child, name, path, fullPath)) return true;
  }
  return false;
}

}  // namespace

std::optional<RouteMatch> matchLocation(const std::vector<RouteNode>& table, const QString& location) {
  return Matcher(location).run(table, location);
}

RouteState unmatchedState(const QString& location) {
  const QUrl url(location);
  RouteState state;
  state.location = location;
  state.matchedLocation = url.path();
  state.fullPath = url.path();
  state.queryParameters = queryOf(url);
  // Unlike the key of a matched page, this one includes the query.
  state.pageKey = location;
  return state;
}

std::optional<QString> namedLocation(const std::vector<RouteNode>& table, const QString& name,
                                     const QMap<QString, QString>& params, const QMap<QString, QString>& query) {
  QString fullPath;
  bool found = false;
  for (const RouteNode& node : table) {
    if (const Route* top = std::get_if<Route>(&node)) {
      found = findNamed(*top, name, QString(), fullPath);
    } else {
      for (const Route& route : std::get<ShellRoute>(node).routes) {
        if ((found = findNamed(route, name, QString(), fullPath))) break;
      }
    }
    if (found) break;
  }
  // Unnamed routes have an empty name, so searching for "" would find the first of them.
  if (!found || name.isEmpty()) return std::nullopt;

  QStringList segments;
  for (const QString& part : fullPath.split(u'/', Qt::SkipEmptyParts)) {
    if (!part.startsWith(u':')) {
      segments.append(part);
      continue;
    }
    const auto value = params.constFind(part.mid(1));
    if (value == params.constEnd()) return std::nullopt;
    // Slashes are encoded too: "a/b" becomes "a%2Fb", stays one segment and is decoded back by
    // Matcher.
    segments.append(QString::fromUtf8(QUrl::toPercentEncoding(*value)));
  }
  QString location = u'/' + segments.join(u'/');
  if (!query.isEmpty()) {
    QStringList pairs;
    // QMap iterates in key order, so the same parameters give the same string however they were
    // inserted.
    for (auto it = query.constBegin(); it != query.constEnd(); ++it) {
      pairs.append(QString::fromUtf8(QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value())));
    }
    location += u'?' + pairs.join(u'&');
  }
  return location;
}

}  // namespace platform

#pragma once
// The route table: paths with ":parameters", nested children, names, and a shell route whose pages
// are shown inside a frame widget (the navigation panel around the content).

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <variant>
#include <vector>

class QWidget;

namespace platform {

class Router;

// What a page is built from: where the navigation is and what the path parameters are.
struct RouteState {
  QString location;         // the location of this page, query included ("/orders/5?tab=1")
  QString matchedLocation;  // the path this route matched ("/orders/5")
  QString fullPath;         // the route's full pattern ("/orders/:oid")
  QString name;             // the route's name, or empty
  QMap<QString, QString> pathParameters;   // decoded
  QMap<QString, QString> queryParameters;  // decoded
  QString pageKey;          // pages with equal keys are kept across navigations

  // The path parameter `name`, or `fallback` when missing.
  QString param(const QString& name, const QString& fallback = {}) const { return pathParameters.value(name, fallback); }
  // The path parameter as a decimal integer; `fallback` when missing or not a number.
  int intParam(const QString& name, int fallback) const;
};

enum class Transition {
  None,  // the page appears at once
  Fade,  // the page fades in (300 ms, in-out circular curve)
};

enum class Navigator {
  Parent,  // inside the shell when declared inside one, otherwise the window
  Root,    // always the window: covers the shell frame even when declared inside the shell
};

// Builds a page widget (no parent; the router adopts it). The page lives until it leaves the stack.
using PageBuilder = std::function<QWidget*(Router& router, const RouteState& state)>;
// Builds the frame around `navigator` (the widget showing the shell's pages); the frame must contain it.
using ShellBuilder = std::function<QWidget*(Router& router, const RouteState& state, QWidget* navigator)>;

// Every member has a default, so tables can name only what they need (Route{.path = "x", .builder = f}).
struct Route {
  QString path{};  // "/login" at the top; below a parent a relative pattern such as "code/:email"
  QString name{};  // for goNamed/pushNamed; optional
  PageBuilder builder{};
  Transition transition = Transition::None;
  Navigator navigator = Navigator::Parent;
  std::vector<Route> routes{};  // children, matched in order
};

struct ShellRoute {
  ShellBuilder builder{};
  std::vector<Route> routes{};  // top-level paths ("/orders"), matched in order
};

using RouteNode = std::variant<Route, ShellRoute>;

}  // namespace platform

#pragma once
// Path-based navigation over a route table, shown in a stacked widget.
//
// go(location) replaces the whole stack by the pages of the matched chain (so "/orders/5" stacks
// the orders list under the detail and pop() returns to it); push(location) opens the matched page
// on top of the current one. Pages declared inside the shell route stack inside the shell frame;
// pages declared in the window (or with Navigator::Root) stack over it. Every navigation runs the
// redirect callback first (at most `redirectLimit` times; a loop counts as an error); a location
// that matches nothing or redirects forever goes to `onException` (for example back to "/").
// A router is used once: rebuilding the navigation means a new Router (see RouterHost), which
// drops the whole stack and closes every open dialog.

#include "platform/router/route.h"
#include "platform/router/route_matcher.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;
class NotifierBase;

namespace platform {

struct RouterConfig {
  std::vector<RouteNode> routes;
  // Given the state of the location being entered, a location to go to instead, or none to stay.
  std::function<std::optional<QString>(const RouteState& state)> redirect;
  // Its changed() re-runs the redirect on the current location.
  QPointer<NotifierBase> refreshListenable;
  // Called when a location matches nothing or redirects too often; by default the navigation is dropped.
  std::function<void(Router& router, const RouteState& state)> onException;
  QString initialLocation = QStringLiteral("/");
  int redirectLimit = 5;
};

class Router : public QObject {
  Q_OBJECT
 public:
  explicit Router(RouterConfig config, QObject* parent = nullptr);
  // Hides its widget and deletes it from the event loop (a page may be mid-click).
  ~Router() override;

  // The widget showing the stack; created on first use (inside `parent`, when given), which also goes
  // to the initial location. The caller puts it in its place (RouterHost does).
  QWidget* widget(QWidget* parent = nullptr);

  // While a page or shell builder runs: the widget its page or frame will be shown in. A builder may
  // build inside it: a finished page put into its parent is styled over again, which costs a large
  // page about as much as building it. nullptr at any other time.
  QWidget* pageParent() const { return m_pageParent; }

  // The router that shows `widget` (a page or anything inside one), or nullptr.
  static Router* of(const QWidget* widget);

  // Replaces the stack by the pages of `location`.
  void go(const QString& location);
  // Opens the page of `location` on top of the current one.
  void push(const QString& location);
  // go / push by route name, with its path parameters (and query parameters).
  void goNamed(const QString& name, const QMap<QString, QString>& params = {}, const QMap<QString, QString>& query = {});
  void pushNamed(const QString& name, const QMap<QString, QString>& params = {},
                 const QMap<QString, QString>& query = {});
  // Opens a page that has no route (a full-screen form); pop() closes it; the location stays.
  // With overShell false it opens inside the shell when the shell is on top.
  void pushPage(QWidget* page, bool overShell = true);
  // Closes the top page; does nothing when there is nothing to return to.
  void pop();
  // True when pop() would return somewhere.
  bool canPop() const;

  // The location of the page on top ("" before the first navigation).
  QString location() const;
  // The widget of the page on top, or nullptr.
  QWidget* currentPage() const;
  // How many pages are stacked (window and shell together).
  int depth() const;

 signals:
  // After every navigation that changed the page on top or the location.
  void locationChanged(const QString& location);

 private:
  struct Page;
  struct RootEntry;
  struct Resolved;

  void ensureView(QWidget* parent = nullptr);
  std::optional<Resolved> resolve(const QString& location);
  void reportUnresolvable(const QString& location);
  void navigate(const QString& location, bool pushing);
  void applyGo(const RouteMatch& match);
  void applyPush(const RouteMatch& match);
  void refresh();
  void show(bool animate);
  QWidget* buildPage(const MatchedRoute& matched, QWidget* parent);
  RootEntry makeShellEntry(const ShellRoute* shell, const RouteState& state);
  void discardWidget(QWidget* widget);
  void runQueued();

  RouterConfig m_config;
  QPointer<QStackedWidget> m_view;
  QWidget* m_pageParent = nullptr;  // see pageParent()
  std::vector<RootEntry> m_stack;
  bool m_started = false;  // navigated at least once
  bool m_navigating = false;
  bool m_handlingException = false;
  std::vector<std::function<void()>> m_queued;
  quint64 m_pushCounter = 0;
};

}  // namespace platform

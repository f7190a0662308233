/*
 * Keeps a stack of pages and mirrors it in nested QStackedWidgets. go and push both run through
 * navigate, which lets resolve follow the redirects, then has applyGo rebuild the stack around
 * reusable widgets or applyPush add one page; pushPage and pop edit the stack directly. After each
 * change show brings the widgets in line, and locationChanged is emitted last. Calls arriving
 * during a navigation wait in m_queued until it is done, so page builders cannot change the stack
 * while it is being built.
 */
#include "platform/router/router.h"

#include "platform/notifier.h"
#include "platform/router/fade_transition.h"

#include <QDebug>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QVariant>

namespace platform {
namespace {
const char* const kRouterProperty = "platformRouter";
}

struct Router::Page {
  RouteState state;
  const Route* route = nullptr;  // nullptr: a page pushed without a route
  // Turns null by itself when the widget is destroyed elsewhere, so it is tested before use.
  QPointer<QWidget> widget;
};

// One page of the window's stack: a plain page, or the shell frame with its own stack of pages.
struct Router::RootEntry {
  const ShellRoute* shell = nullptr;
  Page page;                         // when shell is nullptr
  QPointer<QWidget> frame;           // when shell is set
  QPointer<QStackedWidget> navigator;
  std::vector<Page> pages;

  const Page& top() const { return shell ? pages.back() : page; }
  QWidget* widget() const { return shell ? frame.data() : page.widget.data(); }
};

// A match whose redirects have been followed to the end.
struct Router::Resolved {
  RouteMatch match;
};

Router::Router(RouterConfig config, QObject* parent) : QObject(parent), m_config(std::move(config)) {
  if (m_config.refreshListenable) {
    connect(m_config.refreshListenable.data(), &NotifierBase::changed, this, &Router::refresh);
  }
}

Router::~Router() {
  if (m_view) {
    m_view->hide();
    m_view->deleteLater();
  }
}

// The first call opens the initial location, unless an earlier navigation has already put a page
// on the stack or tried to. `parent` counts only while the view does not exist yet.
QWidget* Router::widget(QWidget* parent) {
  ensureView(parent);
  if (!m_started) go(m_config.initialLocation);
  return m_view;
}

void Router::ensureView(QWidget* parent) {
  if (m_view) return;
  m_view = new QStackedWidget(parent);
  m_view->setObjectName(QStringLiteral("routerView"));
  // Marks the view so that of() can find this router from a widget inside it.
  m_view->setProperty(kRouterProperty, QVariant::fromValue<QObject*>(this));
}

Router* Router::of(const QWidget* widget) {
  // The walk goes upwards, so with nested routers the innermost one is found. A widget not yet
  // placed under a view gets nullptr.
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* router = qobject_cast<Router*>(w->property(kRouterProperty).value<QObject*>())) return router;
  }
  return nullptr;
}

void Router::go(const QString& location) { navigate(location, false); }

void Router::push(const QString& location) { navigate(location, true); }

void Router::goNamed(const QString& name, const QMap<QString, QString>& params, const QMap<QString, QString>& query) {
  const auto location = namedLocation(m_config.routes, name, params, query);
  if (!location) {
    qWarning().noquote() << "No route named" << name << "with parameters" << params.keys();
    return;
  }
  go(*location);
}

void Router::pushNamed(const QString& name, const QMap<QString, QString>& params, const QMap<QString, QString>& query) {
  const auto location = namedLocation(m_config.routes, name, params, query);
  if (!location) {
    qWarning().noquote() << "No route named" << name << "with parameters" << params.keys();
    return;
  }
  push(*location);
}

void Router::pushPage(QWidget* page, bool overShell) {
  if (m_navigating) {
    // The caller's page may be destroyed while the call waits in the queue; then there is nothing
    // left to push.
    QPointer<QWidget> guarded(page);
    m_queued.push_back([this, guarded, overShell] {
      if (guarded) pushPage(guarded, overShell);
    });
    return;
  }
  ensureView();
  m_started = true;
  Page entry;
  // The page has no location of its own, so it takes over the state of the page beneath it and
  // location() stays the same. The fresh key tells the two apart.
  if (!m_stack.empty()) entry.state = m_stack.back().top().state;
  entry.state.pageKey = QStringLiteral("page-%1").arg(++m_pushCounter);
  entry.widget = page;
  if (!overShell && !m_stack.empty() && m_stack.back().shell) {
    m_stack.back().pages.push_back(entry);
  } else {
    RootEntry root;
    root.page = entry;
    m_stack.push_back(std::move(root));
  }
  show(false);
  emit locationChanged(location());
}

void Router::pop() {
  if (m_navigating) {
    m_queued.push_back([this] { pop(); });
    return;
  }
  if (!canPop()) return;
  RootEntry& top = m_stack.back();
  // The last page of a shell takes the frame with it, so no shell entry is left with an empty page
  // list for top() to read.
  if (top.shell && top.pages.size() > 1) {
    discardWidget(top.pages.back().widget);
    top.pages.pop_back();
  } else {
    RootEntry removed = std::move(top);
    m_stack.pop_back();
    // The pages of a shell sit inside its frame, so deleting the frame deletes them as well.
    discardWidget(removed.widget());
  }
  show(false);
  emit locationChanged(location());
}

// The last remaining page cannot be popped, so the window does not end up empty.
bool Router::canPop() const {
  if (m_stack.size() > 1) return true;
  return !m_stack.empty() && m_stack.back().shell && m_stack.back().pages.size() > 1;
}

QString Router::location() const { return m_stack.empty() ? QString() : m_stack.back().top().state.location; }

QWidget* Router::currentPage() const { return m_stack.empty() ? nullptr : m_stack.back().top().widget.data(); }

// Frames do not count: a plain page below a shell with two pages makes 3.
int Router::depth() const {
  int pages = 0;
  for (const RootEntry& entry : m_stack) pages += entry.shell ? int(entry.pages.size()) : 1;
  return pages;
}

// ---- navigation ----

void Router::navigate(const QString& location, bool pushing) {
  if (m_navigating) {  // a page builder navigating: run it once the current navigation is done
    m_queued.push_back([this, location, pushing] { navigate(location, pushing); });
    return;
  }
  ensureView();
  m_started = true;
  // Set before resolve, because the redirect callback may navigate just as a page builder may.
  m_navigating = true;
  std::optional<Resolved> resolved = resolve(location);
  // Without a result the stack stays as it was; resolve has queued the report, which runQueued
  // delivers.
  if (resolved) {
    if (pushing) {
      applyPush(resolved->match);
    } else {
      applyGo(resolved->match);
    }
  }
  // Must be cleared before runQueued, whose loop does not run while it is set.
  m_navigating = false;
  runQueued();
}

std::optional<Router::Resolved> Router::resolve(const QString& location) {
  QString current = location;
  QStringList seen{current};
  for (int redirects = 0;; ++redirects) {
    std::optional<RouteMatch> match = matchLocation(m_config.routes, current);
    if (m_config.redirect) {
      // The callback is asked about unmatched locations too, so it can send an unknown path to an
      // existing page.
      const RouteState state = match ? match->leaf().state : unmatchedState(current);
      const std::optional<QString> target = m_config.redirect(state);
      if (target && *target != current) {
        // With a limit of 5, five redirects are followed and a sixth is refused. A cycle such as
        // a, b, a is caught earlier, through `seen`.
        if (redirects >= m_config.redirectLimit || seen.contains(*target)) {
          qWarning().noquote() << "Redirect loop:" << seen.join(QStringLiteral(" -> ")) << "->" << *target;
          m_queued.push_back([this, current] { reportUnresolvable(current); });
          return std::nullopt;
        }
        seen.append(*target);
        current = *target;
        continue;
      }
    }
    if (!match) {
      // Queued so that the handler runs with m_navigating cleared. A go() it makes then runs at
      // once, while m_handlingException is still set, and an error page that cannot be resolved
      // either ends in a warning instead of calling the handler again without end.
      m_queued.push_back([this, current] { reportUnresolvable(current); });
      return std::nullopt;
    }
    return Resolved{std::move(*match)};
  }
}

void Router::reportUnresolvable(const QString& location) {
  if (!m_config.onException || m_handlingException) {
    qWarning().noquote() << "No page for" << location;
    return;
  }
  m_handlingException = true;
  m_config.onException(*this, unmatchedState(location));
  m_handlingException = false;
}

void Router::applyGo(const RouteMatch& match) {
  QWidget* previousTop = currentPage();
  std::vector<RootEntry> old = std::move(m_stack);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  m_stack.clear();

  // Pages with the same route and key keep their widget (and so their scroll, focus and typing).
  auto takeOldPage = [&old](const MatchedRoute& matched) -> QWidget* {
    auto take = [&matched](Page& page) -> QWidget* {
      // Pushed pages carry keys such as "push-1", which equal no path, so going to the same
      // location builds a new page.
      if (page.route != matched.route || page.state.pageKey != matched.state.pageKey || !page.widget) return nullptr;
      QWidget* widget = page.widget;
      // Cleared so that the cleanup at the end does not discard a widget now in use.
      page.widget = nullptr;
      return widget;
    };
    for (RootEntry& entry : old) {
      if (!entry.shell) {
        if (QWidget* widget = take(entry.page)) return widget;
        continue;
      }
      for (Page& page : entry.pages) {
        if (QWidget* widget = take(page)) return widget;
      }
    }
    return nullptr;
  };
  auto takeOldShell = [&old](const ShellRoute* shell) -> std::optional<RootEntry> {
    for (RootEntry& entry : old) {
      if (entry.shell != shell || !entry.frame) continue;
      // Only the frame and its navigator move over. The old pages stay in `old`, where takeOldPage
      // can still find them, and the loop below fills the new page list.
      RootEntry reused;
      reused.shell = shell;
      reused.frame = entry.frame;
      reused.navigator = entry.navigator;
      entry.frame = nullptr;
      return reused;
    }
    return std::nullopt;
  };

  for (const MatchedRoute& matched : match.chain) {
    const bool inShell = matched.shell && matched.route->navigator != Navigator::Root;
    // The shell first, so a page of it is built where it will be shown.
    if (inShell && (m_stack.empty() || m_stack.back().shell != matched.shell)) {
      std::optional<RootEntry> shell = takeOldShell(matched.shell);
      // A reused frame is not built again, so its builder sees the state of the navigation that
      // first created it.
      m_stack.push_back(shell ? std::move(*shell) : makeShellEntry(matched.shell, matched.state));
    }
    Page page;
    page.state = matched.state;
    page.route = matched.route;
    page.widget = takeOldPage(matched);
    if (!page.widget) page.widget = buildPage(matched, inShell ? m_stack.back().navigator.data() : m_view.data());
    if (!inShell) {
      RootEntry entry;
      entry.page = std::move(page);
      m_stack.push_back(std::move(entry));
      continue;
    }
    m_stack.back().pages.push_back(std::move(page));
  }

  // Shown before the old widgets go: removing the current widget of a QStackedWidget makes it
  // switch to another one, which could flash an outdated page. A kept top page does not fade
  // again.
  show(currentPage() != previousTop);
  for (RootEntry& entry : old) {
    // The pages are discarded one by one because their frame may have been reused and would keep
    // them.
    for (Page& page : entry.pages) discardWidget(page.widget);
    discardWidget(entry.widget());
  }
  emit locationChanged(location());
}

// Adds the leaf alone. Its parent routes are not built, so pop returns to the page that was
// showing before, whatever its route.
void Router::applyPush(const RouteMatch& match) {
  const MatchedRoute& leaf = match.leaf();
  MatchedRoute pushed = leaf;
  pushed.state.location = match.location;
  pushed.state.pageKey = QStringLiteral("push-%1").arg(++m_pushCounter);  // pushing twice opens two pages

  const bool inShell = leaf.shell && leaf.route->navigator != Navigator::Root;
  // Only the topmost entry is considered: if the same shell lies deeper in the stack, a second
  // frame is built above it.
  if (inShell && (m_stack.empty() || m_stack.back().shell != leaf.shell)) {
    m_stack.push_back(makeShellEntry(leaf.shell, pushed.state));
  }
  Page page;
  page.state = pushed.state;
  page.route = leaf.route;
  page.widget = buildPage(pushed, inShell ? m_stack.back().navigator.data() : m_view.data());
  if (inShell) {
    m_stack.back().pages.push_back(std::move(page));
  } else {
    RootEntry entry;
    entry.page = std::move(page);
    m_stack.push_back(std::move(entry));
  }
  show(true);
  emit locationChanged(location());
}

// Asks the redirect again about the current location, for instance after a change of the
// listenable. The page stays untouched unless the answer differs; go then follows further
// redirects.
void Router::refresh() {
  if (m_stack.empty() || !m_config.redirect) return;
  const QString current = location();
  const std::optional<RouteMatch> match = matchLocation(m_config.routes, current);
  const std::optional<QString> target = m_config.redirect(match ? match->leaf().state : unmatchedState(current));
  if (target && *target != current) go(*target);
}

// ---- widgets ----

QWidget* Router::buildPage(const MatchedRoute& matched, QWidget* parent) {
  // m_pageParent holds the intended parent just for the builder call; the previous value returns
  // even if the builder throws.
  const QScopedValueRollback<QWidget*> building(m_pageParent, parent);
  QWidget* page = matched.route->builder ? matched.route->builder(*this, matched.state) : nullptr;
  // A blank widget stands in for a missing builder or a null result, so the entry still has
  // something to show.
  return page ? page : new QWidget(parent);
}

Router::RootEntry Router::makeShellEntry(const ShellRoute* shell, const RouteState& state) {
  RootEntry entry;
  entry.shell = shell;
  entry.navigator = new QStackedWidget;
  entry.navigator->setObjectName(QStringLiteral("shellNavigator"));
  const QScopedValueRollback<QWidget*> building(m_pageParent, m_view.data());
  QWidget* frame = shell->builder ? shell->builder(*this, state, entry.navigator) : nullptr;
  // Without a frame the navigator is shown directly, as its own frame.
  entry.frame = frame ? frame : entry.navigator.data();
  return entry;
}

// Can be called repeatedly: widgets already in their stack stay put and just the missing ones are
// added. Their order there means nothing; m_stack decides which one is current.
void Router::show(bool animate) {
  for (RootEntry& entry : m_stack) {
    if (entry.shell) {
      for (Page& page : entry.pages) {
        if (page.widget && entry.navigator->indexOf(page.widget) < 0) entry.navigator->addWidget(page.widget);
      }
      // Done for covered shells too, so that a later pop uncovers the right page.
      if (!entry.pages.empty() && entry.pages.back().widget) entry.navigator->setCurrentWidget(entry.pages.back().widget);
    }
    QWidget* widget = entry.widget();
    if (widget && m_view->indexOf(widget) < 0) m_view->addWidget(widget);
  }
  if (m_stack.empty()) return;
  if (QWidget* top = m_stack.back().widget()) m_view->setCurrentWidget(top);
  const Page& top = m_stack.back().top();
  // The page fades, not the frame around it, so the navigation panel stays steady. Pages from
  // pushPage have no route and appear at once.
  if (animate && top.widget && top.route && top.route->transition == Transition::Fade) fadeIn(top.widget);
}

void Router::discardWidget(QWidget* widget) {
  if (!widget) return;
  // removeWidget takes the widget out of the layout but leaves it a child of the stack, so it
  // still has to be hidden and deleted.
  if (auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget())) stack->removeWidget(widget);
  widget->hide();
  widget->deleteLater();  // it may be the page whose button started this navigation
}

void Router::runQueued() {
  while (!m_queued.empty() && !m_navigating) {
    // Taken out of the queue before it runs, because the call may queue more work or enter
    // runQueued again and would otherwise find itself still in front.
    std::function<void()> next = std::move(m_queued.front());
    m_queued.erase(m_queued.begin());
    next();
  }
}

}  // namespace platform

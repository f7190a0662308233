/*
 * Checks the lookup between locations and a route table, in both directions and without any
 * widgets. matchLocation() turns a location into a chain of routes from the outermost to the leaf,
 * each with its own state, and namedLocation() builds a location back from a route name and its
 * parameters. One small table with nested routes and a shell serves nearly all the cases.
 */
#include "platform/router/route_matcher.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Child paths are relative and extend the parent's path. Under "/shop", ":did/:pid" is a sibling
// of ":did" and not its child, so "/shop/4/x" gives a chain of 2 and not 3.
std::vector<RouteNode> sampleTable() {
  std::vector<RouteNode> table;
  table.push_back(Route{.path = "/login",
                        .routes = {Route{.path = "forgot"}, Route{.path = "code/:email"}}});
  table.push_back(Route{.path = "/people", .routes = {Route{.path = ":sid", .name = "person"}}});
  table.push_back(ShellRoute{
      .routes = {Route{.path = "/"},
                 Route{.path = "/orders", .routes = {Route{.path = ":oid", .name = "order"}}},
                 Route{.path = "/shop",
                       .routes = {Route{.path = "mine", .name = "mine", .routes = {Route{.path = "create"}}},
                                  Route{.path = ":did"},
                                  Route{.path = ":did/:pid", .navigator = Navigator::Root}}}}});
  return table;
}

TEST(RouteMatcher, MatchesFullPathsInTableOrder) {
  struct Case {
    QString location;
    QString fullPath;  // empty: no route matches
    int depth;
    bool inShell;
    QMap<QString, QString> params;
  };
  const Case cases[] = {
      {"/login", "/login", 1, false, {}},
      {"/login/forgot", "/login/forgot", 2, false, {}},
      {"/login/code/a%40b.com", "/login/code/:email", 2, false, {{"email", "a@b.com"}}},
      {"/login/code/x y@z.com", "/login/code/:email", 2, false, {{"email", "x y@z.com"}}},
      {"/people/12", "/people/:sid", 2, false, {{"sid", "12"}}},
      {"/", "/", 1, true, {}},
      {"/orders/", "/orders", 1, true, {}},
      {"/orders/7?tab=2", "/orders/:oid", 2, true, {{"oid", "7"}}},
      {"/shop/mine", "/shop/mine", 2, true, {}},  // a literal child wins over ":did" declared after it
      {"/shop/mine/create", "/shop/mine/create", 3, true, {}},
      {"/shop/4", "/shop/:did", 2, true, {{"did", "4"}}},
      {"/shop/4/x", "/shop/:did/:pid", 2, true, {{"did", "4"}, {"pid", "x"}}},
      {"/nowhere", "", 0, false, {}},
      {"/orders/7/extra", "", 0, false, {}},
      {"/login/code", "", 0, false, {}},
      {"/Orders", "", 0, false, {}},
  };
  const auto table = sampleTable();
  for (const Case& c : cases) {
    const auto match = matchLocation(table, c.location);
    // These locations must give no match at all, so there is no leaf to look at and the remaining
    // checks are skipped.
    if (c.fullPath.isEmpty()) {
      EXPECT_FALSE(match) << c.location.toStdString();
      continue;
    }
    // Has to stop the test on failure, because the next lines dereference the match.
    ASSERT_TRUE(match) << c.location.toStdString();
    EXPECT_EQ(match->leaf().state.fullPath, c.fullPath) << c.location.toStdString();
    EXPECT_EQ(int(match->chain.size()), c.depth) << c.location.toStdString();
    // The shell adds no step to the chain; it shows only as a pointer on the match, so "/" has
    // depth 1 and is still in the shell.
    EXPECT_EQ(match->leaf().shell != nullptr, c.inShell) << c.location.toStdString();
    EXPECT_EQ(match->leaf().state.pathParameters, c.params) << c.location.toStdString();
  }
}

TEST(RouteMatcher, StatesAlongTheChain) {
  const auto match = matchLocation(sampleTable(), "/orders/7?tab=2");
  ASSERT_TRUE(match);
  const RouteState& parent = match->chain[0].state;
  const RouteState& leaf = match->leaf().state;
  // The parent's location ends at its own segment and leaves out the query, while the leaf keeps
  // the location as it was asked for.
  EXPECT_EQ(parent.location, "/orders");
  EXPECT_EQ(parent.pageKey, "/orders");
  EXPECT_EQ(parent.param("oid"), "7");  // every state carries every parameter
  EXPECT_EQ(leaf.location, "/orders/7?tab=2");
  // matchedLocation has the real parameter values but no query, which makes it the one to compare
  // paths with.
  EXPECT_EQ(leaf.matchedLocation, "/orders/7");
  EXPECT_EQ(leaf.name, "order");
  EXPECT_EQ(leaf.queryParameters.value("tab"), "2");
  // A product path keeps the window navigator although it is declared in the shell.
  EXPECT_EQ(matchLocation(sampleTable(), "/shop/4/1")->leaf().route->navigator, Navigator::Root);
}

TEST(RouteMatcher, IntegerParameters) {
  struct Case {
    const char* value;
    int fallback;
    int expected;
  };
  // The whole text must be an integer: "-3" is accepted, but "4.5" and "12abc" give the fallback
  // and not 4 or 12.
  const Case cases[] = {{"12", 0, 12}, {"-3", 0, -3}, {"x", 0, 0}, {"", 1, 1}, {"4.5", 1, 1}, {"12abc", 0, 0}};
  for (const Case& c : cases) {
    RouteState state;
    state.pathParameters.insert("id", c.value);
    EXPECT_EQ(state.intParam("id", c.fallback), c.expected) << c.value;
  }
  EXPECT_EQ(RouteState().intParam("missing", 1), 1);
}

TEST(RouteMatcher, NamedLocations) {
  const auto table = sampleTable();
  EXPECT_EQ(namedLocation(table, "order", {{"oid", "5"}}), "/orders/5");
  // A slash inside a value is written as %2F; left as it is, it would split the value into two
  // segments and no longer match ":sid".
  EXPECT_EQ(namedLocation(table, "person", {{"sid", "a b/c"}}), "/people/a%20b%2Fc");
  EXPECT_EQ(namedLocation(table, "mine", {}, {{"q", "x&y"}}), "/shop/mine?q=x%26y");
  // A missing parameter or an unknown name gives no location at all, not a path with a gap in it.
  EXPECT_FALSE(namedLocation(table, "order", {}));
  EXPECT_FALSE(namedLocation(table, "unknown", {}));
  // The round trip: the encoded location matches the same route and decodes to the original value.
  EXPECT_EQ(matchLocation(table, *namedLocation(table, "person", {{"sid", "a b/c"}}))->leaf().state.param("sid"), "a b/c");
}

TEST(RouteMatcher, UnmatchedStateKeepsTheLocation) {
  const RouteState state = unmatchedState("https://shop.example.com/?ref=x");
  EXPECT_EQ(state.location, "https://shop.example.com/?ref=x");
  // Only the path of the address counts here; the host and the query are left out.
  EXPECT_EQ(state.matchedLocation, "/");
  EXPECT_EQ(state.queryParameters.value("ref"), "x");
}

}  // namespace

/*
 * Checks how a branch's sales history is read in pages through GET /pos with the limit and before
 * parameters. The history helper follows the cursor back from the newest page and joins the pages
 * into one list, which the tests compare with the database count or with sales they have just
 * made. Other cases cover sales that share an instant, cursors from another branch, and malformed
 * parameters.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/server/shop_fixture.h"

namespace selvarinex::server::testing {
namespace {

class SalesHistory : public ShopTest {
 protected:
  // Follows the pages back from the newest until an empty one (or `maxPages`); gives the sales
  // oldest first.
  std::vector<Json> history(const std::string& email, long long pageSize, int maxPages = 1 << 30) {
    // Pages arrive newest first while the sales inside each page run oldest first, so whole pages
    // are kept apart here and only their order is reversed at the end.
    std::vector<std::vector<Json>> newestFirst;
    std::string path = "/pos?limit=" + std::to_string(pageSize);
    while (int(newestFirst.size()) < maxPages) {
      const Answer page = api().get(path, token(email));
      EXPECT_EQ(page.status, 200) << page.body;
      if (page.status != 200) break;
      const Json sales = page.json();
      EXPECT_LE(sales.size(), std::size_t(pageSize));
      if (sales.empty()) break;
      newestFirst.emplace_back(sales.begin(), sales.end());
      // The first sale of a page is its oldest, so it becomes the cursor for the page before it.
      // Using the last one would fetch most of the same page again.
      path = "/pos?limit=" + std::to_string(pageSize) + "&before=" + std::to_string(sales[0]["id"].get<Id>());
    }
    std::vector<Json> all;
    for (auto page = newestFirst.rbegin(); page != newestFirst.rend(); ++page) all.insert(all.end(), page->begin(), page->end());
    return all;
  }
};

TEST_P(SalesHistory, PagesWalkTheWholeYearOldestFirstWithoutGapsOrRepeats) {
  const std::vector<Json> all = history(kOwner, 5000);
  const long long recorded = server().scalar("SELECT COUNT(*) FROM orders WHERE order_type = 'POS' AND branch_id = " +
                                             std::to_string(main()));
  // The default page checked below holds 1000 sales, so the branch needs more than that for the
  // page to be full.
  ASSERT_GT(recorded, 1000) << "the demo year should need several pages";
  EXPECT_EQ(static_cast<long long>(all.size()), recorded);
  std::set<Id> seen;
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_TRUE(seen.insert(all[i]["id"].get<Id>()).second) << "repeated sale " << all[i]["id"];
    if (i > 0) {
      // Equal dates are allowed, since several sales can share one instant.
      EXPECT_LE(all[i - 1]["order_date"].get<std::string>(), all[i]["order_date"].get<std::string>());
    }
  }
  // The first page without a cursor is the newest one, as before.
  const Json newest = api().get("/pos", token(kOwner)).json();
  ASSERT_EQ(newest.size(), 1000u);
  EXPECT_EQ(newest.back()["id"], all.back()["id"]);
}

TEST_P(SalesHistory, SalesOfTheSameInstantArePagedByNumber) {
  const Id line = addLine(westlands(), {{"quantity", 10}});
  std::vector<Id> sold;
  for (int n = 0; n < 5; ++n) {  // the test clock stands still: all five share one order date
    const Answer answer = sell(kCashier, saleBody({{line, productId(), 1, 50.0}}));
    ASSERT_EQ(answer.status, 200) << answer.body;
    sold.push_back(answer.json()["id"].get<Id>());
  }
  // From the newest back, the pages hold sales 4 and 5, then 2 and 3, then an earlier Westlands
  // sale and sale 1. A cursor that compared dates alone would skip or repeat some of the five.
  const std::vector<Json> newest = history(kCashier, 2, 3);  // pages of 2: 5 split across 3 pages
  ASSERT_EQ(newest.size(), 6u);
  std::vector<Id> lastFive;
  for (auto sale = newest.end() - 5; sale != newest.end(); ++sale) lastFive.push_back((*sale)["id"].get<Id>());
  EXPECT_EQ(lastFive, sold);
}

TEST_P(SalesHistory, CursorsOutsideTheBranchAndBadPagingAreRefusedOrEmpty) {
  const Id westlandsLine = addLine(westlands(), {{"quantity", 10}});
  const Answer sold = sell(kCashier, saleBody({{westlandsLine, productId(), 1, 50.0}}));
  ASSERT_EQ(sold.status, 200) << sold.body;
  const std::string westlandsSale = std::to_string(sold.json()["id"].get<Id>());

  // A sale of another branch or business names no place in this history.
  EXPECT_EQ(api().get("/pos?before=" + westlandsSale, token(kOwner)).json(), Json::array());
  EXPECT_EQ(api().get("/pos?before=" + westlandsSale, token(kOtherOwner)).json(), Json::array());
  EXPECT_EQ(api().get("/pos?before=99999999", token(kOwner)).json(), Json::array());

  // These are refused with 400, unlike the well-formed but unknown number above, which gives an
  // empty list. The last value does not fit in 64 bits.
  for (const char* query : {"limit=0", "limit=5001", "limit=-3", "limit=ten", "limit=", "before=0", "before=-1",
                            "before=1e3", "before=99999999999999999999"}) {
    const Answer answer = api().get(std::string("/pos?") + query, token(kOwner));
    EXPECT_EQ(answer.status, 400) << query;
    EXPECT_FALSE(answer.json().value("message", "").empty()) << query;
  }
  EXPECT_EQ(api().get("/pos?limit=3", token(kOwner)).json().size(), 3u);
}

SELVARINEX_ON_BOTH_ENGINES(SalesHistory);

}  // namespace
}  // namespace selvarinex::server::testing

/*
 * Drives a running server over HTTP as a pharmacy that buys from distributors, once per database
 * engine. The tests go from the distributor list to one distributor's catalogue, and then send the
 * catalogue's own figures back as an order. Stock is put in through the fixture's helpers and read
 * back only through the API, so each expected figure can be worked out from the lines above it.
 * The picture test stands apart: it uses a bare HTTP client and no stock.
 */
#include <gtest/gtest.h>

#include "tests/server/order_fixture.h"

namespace selvarinex::server::testing {
namespace {

using BuyingFromDistributors = TradeTest;

// Names keep the order of the answer, so comparing the result with a vector also catches an extra,
// missing or repeated distributor.
std::vector<std::string> namesIn(const Json& distributors) {
  std::vector<std::string> names;
  for (const auto& distributor : distributors) names.push_back(distributor["business_name"]);
  return names;
}

// A real pharmacy sees real distributors only; a test one test distributors only. Pharmacies and
// manufacturers are not distributors.
TEST_P(BuyingFromDistributors, TheDistributorListShowsTheDistributorsOnTheCallersSideOfTheSandbox) {
  const Answer real = api().get("/users/distributors", token(kOwner));
  ASSERT_EQ(real.status, 200) << real.body;
  EXPECT_EQ(namesIn(real.json()), std::vector<std::string>{"Medisource Distributors"});
  const Json medisource = real.json()[0];
  // Comparing the dumped text pins the set of keys and their order as well as the values. The
  // address is copied from the answer, so this check cannot fail on it; the next one asks only
  // that it be a string.
  EXPECT_EQ(medisource.dump(), Json({{"id", businessOf(kDistributor)},
                                     {"business_name", "Medisource Distributors"},
                                     {"business_address", medisource["business_address"]},
                                     {"test", false}})
                                   .dump());
  EXPECT_TRUE(medisource["business_address"].is_string());

  // The test distributor is hidden here as well as in the list: knowing its id does not open its
  // catalogue.
  const std::string testCatalogue = "/stock/distributor/" + std::to_string(businessOf(kTestDistributor));
  EXPECT_EQ(api().get(testCatalogue, token(kOwner)).status, 404);
  for (const Id notDistributor : {businessOf(kManufacturer), businessOf(kOtherOwner), Id{999999}})
    EXPECT_EQ(api().get("/stock/distributor/" + std::to_string(notDistributor), token(kOwner)).status, 404);
  EXPECT_EQ(api().get("/users/distributors").status, 401);

  // Flipping the flag on the second pharmacy mirrors the results above: the catalogue that gave
  // kOwner a 404 now gives 200, and the real distributor's gives 404.
  run("UPDATE businesses SET is_test = 1 WHERE id = " + std::to_string(businessOf(kOtherOwner)));
  const Json seenByTest = api().get("/users/distributors", token(kOtherOwner)).json();
  EXPECT_EQ(namesIn(seenByTest), std::vector<std::string>{"Testline Pharma Supplies"});
  EXPECT_EQ(seenByTest[0]["test"], true);
  EXPECT_EQ(api().get(testCatalogue, token(kOtherOwner)).status, 200);
  EXPECT_EQ(api().get("/stock/distributor/" + std::to_string(businessOf(kDistributor)), token(kOtherOwner)).status,
            404);
}

// One entry per product with units: summed over the unexpired lines of the main branch, priced by
// the first line to expire; and those figures are what an order is accepted at.
TEST_P(BuyingFromDistributors, TheCatalogueGivesTheFiguresAnOrderIsAcceptedAt) {
  const Id amoxil = newProduct("Amoxil 500");
  const Id panadol = newProduct("Panadol Extra");
  const Id expired = newProduct("Augmentin 625");
  const Id soldOut = newProduct("Brufen 400");
  // The line that expires later is added first and is cheaper, so taking the price by insertion
  // order or by lowest price would fail. The unexpired lines give 3 + 5 = 8 units at 120.50, with
  // tax of 120.50 * 16 / 100 = 19.28. The 40 expired units and the 99 at the other distributor
  // must not count. The LL keeps the 30 days in milliseconds, 2,592,000,000, from overflowing a
  // 32-bit int.
  stockLine(amoxil, 3, farFuture() + 1000LL * 3600 * 24 * 30, 90.0, 16.0);
  stockLine(amoxil, 5, farFuture(), 120.5, 16.0);
  stockLine(amoxil, 40, server().clock().nowMs() - 1000, 80.0, 16.0);
  // A line without an expiry date counts as unexpired. No tax rate is given here, and the
  // catalogue then shows a null taxAmount rather than zero.
  stockLine(panadol, 12, std::nullopt, 149.5);
  stockLine(expired, 50, server().clock().nowMs() - 1000);
  stockLine(soldOut, 0, farFuture());
  stockLine(amoxil, 99, farFuture(), 1.0, std::nullopt, kTestDistributor);

  const Id supplier = businessOf(kDistributor);
  const Answer answer = api().get("/stock/distributor/" + std::to_string(supplier), token(kOwner));
  ASSERT_EQ(answer.status, 200) << answer.body;
  // The client reads the VAT only as a number with a fraction.
  EXPECT_NE(answer.body.find(R"("taxAmount":19.28)"), std::string::npos) << answer.body;
  const Json catalogue = answer.json();
  // Two of the four products are left: one has expired units only and the other has none. The
  // check must stop the test on failure, because both entries are indexed below.
  ASSERT_EQ(catalogue.size(), 2u) << answer.body;
  const Json& first = catalogue[0];
  std::vector<std::string> keys;
  for (const auto& [key, value] : first.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"product_id", "name", "brand", "quantity", "price", "alternative_names",
                                            "packSize", "strength", "taxAmount"}));
  EXPECT_EQ(first["product_id"], amoxil);
  EXPECT_EQ(first["name"], "Amoxil 500");
  EXPECT_EQ(first["brand"], "Acme");
  // Quantity and price travel as strings, the price with two decimals, while the tax is a number.
  EXPECT_EQ(first["quantity"], "8");
  EXPECT_EQ(first["price"], "120.50");
  EXPECT_TRUE(first["strength"].is_array());
  const Json& second = catalogue[1];
  EXPECT_EQ(second["product_id"], panadol);
  EXPECT_EQ(second["quantity"], "12");
  EXPECT_EQ(second["price"], "149.50");
  EXPECT_EQ(second["taxAmount"], nullptr);

  // Feeds the catalogue back unchanged apart from types: strings become numbers and a null tax
  // becomes 0.0. That asks for all 8 and all 12 units, the most that can be accepted.
  std::vector<OrderItem> items;
  for (const auto& entry : catalogue)
    items.push_back({entry["product_id"].get<Id>(), std::stoll(entry["quantity"].get<std::string>()),
                     std::stod(entry["price"].get<std::string>()),
                     entry["taxAmount"].is_null() ? 0.0 : entry["taxAmount"].get<double>()});
  const Answer placedAnswer = place(placeBody(supplier, items));
  EXPECT_EQ(placedAnswer.status, 200) << placedAnswer.body;
  // Nine units is one too many. The message still says 8 although the order above asked for all of
  // them, so placing an order does not by itself lower what the catalogue offers.
  ++items[0].quantity;
  const Answer more = place(placeBody(supplier, items));
  EXPECT_EQ(more.status, 400);
  EXPECT_NE(more.body.find("Only 8 of Amoxil 500 available"), std::string::npos) << more.body;
}

// The banners are ours, compiled in, and cacheable.
TEST_P(BuyingFromDistributors, AdvertPicturesArePngsWithCachingHeaders) {
  // No token is sent, so the pictures have to be served without signing in.
  httplib::Client client("127.0.0.1", server().port());
  for (const char* path : {"/assets/1.png", "/assets/2.png", "/assets/4.png"}) {
    SCOPED_TRACE(path);
    const auto picture = client.Get(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    // These are the eight bytes that open a PNG file.
    EXPECT_EQ(picture->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_NE(picture->get_header_value("Cache-Control").find("max-age="), std::string::npos);
    const std::string tag = picture->get_header_value("ETag");
    ASSERT_FALSE(tag.empty());
    // Sending the tag back must give 304 without a body, which lets a client keep its copy.
    const auto again = client.Get(path, httplib::Headers{{"If-None-Match", tag}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());
  }
  // Two pictures must not share a tag, so a constant value would not do.
  EXPECT_NE(client.Get("/assets/1.png")->get_header_value("ETag"),
            client.Get("/assets/2.png")->get_header_value("ETag"));
  for (const char* unknown : {"/assets/3.png", "/assets/1.jpg", "/assets/../1.png"})
    EXPECT_EQ(client.Get(unknown)->status, 404) << unknown;
}

SELVARINEX_ON_BOTH_ENGINES(BuyingFromDistributors);

}  // namespace
}  // namespace selvarinex::server::testing

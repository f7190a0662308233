/*
 * Exercises the stock and catalogue requests over the API: listing, adding, editing, discounting
 * and deleting lines, and who may do so where. Tests typically put a line in through addLine(),
 * send a request for it, then read the list again, or query the stock table when the list cannot
 * show the effect, as with deleted lines. Several run tables of bad input, some of them then
 * checking that nothing was stored or altered. The branch a request works on comes from the
 * account unless one is passed with the request.
 */
#include <gtest/gtest.h>

#include "server/common/local_time.h"
#include "tests/server/shop_fixture.h"

namespace selvarinex::server::testing {
namespace {

class Stock : public ShopTest {};

TEST_P(Stock, ListsTheBranchLinesInTheRecordShapeWithPricesAsFractions) {
  const Id id = addLine(main(), {{"selling_price", 500.0},
                                 {"cost_price", 60.25},
                                 {"isTaxable", true},
                                 {"taxRate", 16.0},
                                 {"expiry_date", "2030-05-01"}});
  const Answer answer = api().get("/stock", token(kOwner));
  ASSERT_EQ(answer.status, 200) << answer.body;
  const auto line = lineIn(answer.json(), id);
  ASSERT_TRUE(line.has_value());

  // The application's records refuse 500 where they read a number, so the fraction must be there.
  const std::string raw = line->dump();
  // Searches the text because a parsed 500 and 500.0 compare equal as JSON numbers, which would
  // hide a missing fraction.
  EXPECT_NE(raw.find(R"("selling_price":500.0)"), std::string::npos) << raw;
  EXPECT_NE(raw.find(R"("taxRate":16.0)"), std::string::npos) << raw;
  EXPECT_TRUE((*line)["cost_price"].is_number_float());
  EXPECT_EQ((*line)["cost_price"].get<double>(), 60.25);
  EXPECT_TRUE((*line)["quantity"].is_number_integer());
  EXPECT_TRUE((*line)["alert_quantity"].is_number_integer());
  EXPECT_TRUE((*line)["notification_period"].is_number_integer());
  EXPECT_EQ((*line)["isTaxable"], true);
  EXPECT_EQ((*line)["promotion"], false);
  EXPECT_TRUE((*line)["promotion_amt"].is_null());
  EXPECT_EQ((*line)["strength"], "500 MG");
  // Expiry: the shop's local midnight of the date entered, as epoch milliseconds.
  EXPECT_EQ((*line)["expiry_date"], parseLocalDateTime("2030-05-01", 180).value());

  const Json& product = (*line)["product"];
  EXPECT_EQ(product["id"], productId());
  EXPECT_TRUE(product["name"].is_string());
  EXPECT_TRUE(product["strength"].is_array());
  EXPECT_TRUE(product["alternative_names"].is_array());
  for (const auto& strength : product["strength"]) EXPECT_TRUE(strength.is_string());
  EXPECT_EQ((*line)["branch"]["id"], main());
  EXPECT_TRUE((*line)["branch"]["main"].is_boolean());
}

TEST_P(Stock, EachBranchSeesOnlyItsOwnLines) {
  const Id atMain = addLine(main());
  const Id atWestlands = addLine(westlands());
  // Each list is checked both ways, for the line it must hold and the one it must not, so neither
  // an empty list nor an unfiltered one passes.
  const Json mainStock = stockOf(kOwner);
  const Json westlandsStock = stockOf(kOwner, westlands());
  EXPECT_TRUE(lineIn(mainStock, atMain));
  EXPECT_FALSE(lineIn(mainStock, atWestlands));
  EXPECT_TRUE(lineIn(westlandsStock, atWestlands));
  EXPECT_FALSE(lineIn(westlandsStock, atMain));
  for (const auto& line : mainStock) EXPECT_EQ(line["branch"]["id"], main());
  for (const auto& line : westlandsStock) EXPECT_EQ(line["branch"]["id"], westlands());
  // The cashier sells in Westlands, so the counter shows Westlands stock.
  EXPECT_TRUE(lineIn(stockOf(kCashier), atWestlands));
  EXPECT_FALSE(lineIn(stockOf(kOtherOwner), atMain));
}

TEST_P(Stock, AddingSeveralLinesWritesAllOrNone) {
  const long long before = server().scalar("SELECT COUNT(*) FROM stock");
  // Stands twice before the bad line in each request, so a server that wrote line by line would
  // leave two rows behind.
  const Json good = newLine(productId(0), main());
  // Each entry spoils one thing in a line, apart from the last, which is no line at all. The
  // highest figures are missed by the smallest step: 10,000,000.01 for a price, 10,000,001 for a
  // quantity.
  const std::vector<std::pair<std::string, Json>> refused{
      {"unknown product", newLine(987654321, main())},
      {"quantity as text", newLine(productId(1), main(), {{"quantity", "5"}})},
      {"negative quantity", newLine(productId(1), main(), {{"quantity", -1}})},
      {"price as a word", newLine(productId(1), main(), {{"selling_price", "cheap"}})},
      {"price as text", newLine(productId(1), main(), {{"selling_price", "50.0"}})},
      {"negative price", newLine(productId(1), main(), {{"cost_price", -3.0}})},
      {"price above the highest", newLine(productId(1), main(), {{"selling_price", 10'000'000.01}})},
      {"quantity above the highest", newLine(productId(1), main(), {{"quantity", 10'000'001}})},
      {"finer than a cent", newLine(productId(1), main(), {{"selling_price", 1.234}})},
      {"rate above 100", newLine(productId(1), main(), {{"isTaxable", true}, {"taxRate", 160.0}})},
      {"day first date", newLine(productId(1), main(), {{"expiry_date", "31/12/2030"}})},
      {"unknown key", newLine(productId(1), main(), {{"price", 5.0}})},
      {"another branch", newLine(productId(1), westlands())},
      {"another business's branch", newLine(productId(1), homeBranch(kOtherOwner))},
      {"not an object", Json("line")},
  };
  for (const auto& [name, bad] : refused) {
    const Answer answer = api().post("/stock", Json::array({good, good, bad}), token(kOwner));
    EXPECT_EQ(answer.status, 400) << name << ": " << answer.body;
    EXPECT_TRUE(answer.json().contains("message")) << name;
  }
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM stock"), before);

  // The same two good lines pass without the bad one, which shows they were not the cause. Both
  // are of one product, so a product may have several lines in a branch.
  EXPECT_EQ(api().post("/stock", Json::array({good, good}), token(kOwner)).status, 200);
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM stock"), before + 2);
}

TEST_P(Stock, AddRefusesBodiesThatAreNoListOfLines) {
  // The bodies miss the form of a list in three ways: a bare line, no lines and too many. A vector
  // of Json values becomes a JSON array, here with 5001 elements.
  const std::vector<std::pair<std::string, Json>> refused{
      {"object", newLine(productId(), main())},
      {"empty list", Json::array()},
      {"too many lines", Json(std::vector<Json>(5001, Json{{"product", {{"id", productId()}}}, {"quantity", 1}}))},
  };
  for (const auto& [name, body] : refused) EXPECT_EQ(api().post("/stock", body, token(kOwner)).status, 400) << name;
}

TEST_P(Stock, EditTakesPricesAndRatesWithTheirFractions) {
  const Id id = addLine(main());
  // The edit sends the expiry as epoch milliseconds, the form the list answers with, where adding
  // a line takes a date as text.
  const long long expiry = parseLocalDateTime("2032-01-15", 180).value();
  const Json edit{{"quantity", 12},         {"selling_price", 99.99}, {"alert_quantity", 4},
                  {"desired_quantity", 40}, {"cost_price", 61.5},     {"expiry_date", expiry},
                  {"notification_period", 6}, {"taxRate", 16.5},      {"isTaxable", true},
                  {"strength", "250 MG"}};
  const Answer answer = api().put("/stock/" + std::to_string(id), edit, token(kOwner));
  ASSERT_EQ(answer.status, 200) << answer.body;

  const auto line = lineIn(stockOf(kOwner), id);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ((*line)["quantity"], 12);
  // 99.99 has no exact binary form; the equality holds only if the answer parses to the very
  // double that was sent.
  EXPECT_EQ((*line)["selling_price"].get<double>(), 99.99);
  EXPECT_EQ((*line)["cost_price"].get<double>(), 61.5);
  EXPECT_EQ((*line)["taxRate"].get<double>(), 16.5);
  EXPECT_EQ((*line)["isTaxable"], true);
  EXPECT_EQ((*line)["desired_quantity"], 40);
  EXPECT_EQ((*line)["notification_period"], 6);
  EXPECT_EQ((*line)["expiry_date"], expiry);
  EXPECT_EQ((*line)["strength"], "250 MG");

  // A price sent as none clears it; keys not sent stay as they were.
  ASSERT_EQ(api().put("/stock/" + std::to_string(id), Json{{"selling_price", nullptr}}, token(kOwner)).status, 200);
  const auto cleared = lineIn(stockOf(kOwner), id);
  EXPECT_TRUE((*cleared)["selling_price"].is_null());
  EXPECT_EQ((*cleared)["quantity"], 12);
}

// The edit form was filled in from a list read before the counter sold some units: an edit that
// leaves the quantity alone must not put those units back.
TEST_P(Stock, AnEditWithoutAQuantityKeepsTheUnitsSoldMeanwhile) {
  const Id id = addLine(main(), {{"quantity", 10}, {"selling_price", 50.0}});
  // Taken before the sale, so it holds the old quantity of 10 while 7 are left afterwards.
  const Json shown = *lineIn(stockOf(kOwner), id);
  ASSERT_EQ(sell(kOwner, saleBody({{id, productId(), 3, 50.0}})).status, 200);

  // Repeats what the list showed except the price, which is new, and the quantity, which is left
  // out. With the old 10 in it, the edit would undo the sale of 3.
  Json priceOnly{{"selling_price", 55.5},
                 {"alert_quantity", shown["alert_quantity"]},
                 {"desired_quantity", shown["desired_quantity"]},
                 {"cost_price", shown["cost_price"]},
                 {"expiry_date", shown["expiry_date"]},
                 {"notification_period", shown["notification_period"]},
                 {"taxRate", shown["taxRate"]},
                 {"isTaxable", shown["isTaxable"]},
                 {"strength", shown["strength"]}};
  const std::string path = "/stock/" + std::to_string(id);
  ASSERT_EQ(api().put(path, priceOnly, token(kOwner)).status, 200);
  EXPECT_EQ(quantityOf(id), 7);
  EXPECT_EQ((*lineIn(stockOf(kOwner), id))["selling_price"].get<double>(), 55.5);

  // A quantity typed into the form is a count of the shelf: it is set as it is.
  priceOnly["quantity"] = 12;
  ASSERT_EQ(api().put(path, priceOnly, token(kOwner)).status, 200);
  // 12 replaces the 7 and is not added to it.
  EXPECT_EQ(quantityOf(id), 12);
}

TEST_P(Stock, RefusalsNameTheProductAndTheFigures) {
  const Id id = addLine(main(), {{"selling_price", 100.0}});
  // Taken from the answer because the expected messages must carry the name the catalogue gives.
  // Lines built by add() use productId(), the product of this line too, so one name serves both
  // kinds of request.
  const std::string name = (*lineIn(stockOf(kOwner), id))["product"]["name"];
  const std::string path = "/stock/" + std::to_string(id);
  // send holds a request that does not go out until the loop calls it, so building the table
  // touches nothing on the server.
  struct Case {
    std::string what;
    std::function<Answer()> send;
    std::string message;
  };
  // The inner lambda copies line, because the argument is a temporary that is gone by the time the
  // loop runs; edit() copies its body for the same reason. The rest is taken by reference and
  // lives as long as the test.
  const auto addLines = [&](const Json& line) {
    return [&, line] { return api().post("/stock", Json::array({line}), token(kOwner)); };
  };
  const auto add = [&](const Json& overrides) { return addLines(newLine(productId(), main(), overrides)); };
  const auto edit = [&](const Json& body) { return [&, body] { return api().put(path, body, token(kOwner)); }; };
  // Figures above the highest are worded in groups of thousands, amounts with two decimals and
  // quantities without. Values refused for their form are repeated as sent, such as 1.234 or -3.0.
  // The discount above the price is measured against the 100.00 set at the top, which still holds
  // because the refused edits before it change nothing.
  const std::vector<Case> cases{
      {"price finer than a cent", add({{"selling_price", 1.234}}),
       "The selling price of " + name + " must be an amount in shillings with at most two decimals, not 1.234"},
      {"quantity too large", add({{"quantity", 2'000'000'000}}),
       "The quantity of " + name + " (2,000,000,000) is above the highest allowed, 10,000,000"},
      {"price above the highest", add({{"selling_price", 12'000'000.0}}),
       "The selling price of " + name + " (12,000,000.00) is above the highest allowed, 10,000,000.00"},
      {"a trillion shillings", add({{"cost_price", 1e12}}),
       "The cost price of " + name + " (1,000,000,000,000.00) is above the highest allowed, 10,000,000.00"},
      {"min quantity above the highest", add({{"alert_quantity", 10'000'001}}),
       "The min quantity of " + name + " (10,000,001) is above the highest allowed, 10,000,000"},
      {"desired quantity too large", edit({{"desired_quantity", 99'999'999}}),
       "The desired quantity of " + name + " (99,999,999) is above the highest allowed, 10,000,000"},
      {"discount above the highest", edit({{"promotion_amt", 10'000'000.01}, {"promotion", true}}),
       "The discount of " + name + " (10,000,000.01) is above the highest allowed, 10,000,000.00"},
      {"negative quantity", edit({{"quantity", -1}}), "The quantity of " + name + " must be 0 or more, not -1"},
      {"rate above 100", add({{"isTaxable", true}, {"taxRate", 160.5}}),
       "The tax rate of " + name + " must be a percentage from 0 to 100, not 160.5"},
      {"day first date", add({{"expiry_date", "31/12/2030"}}),
       "The expiry date of " + name + " must be a date (YYYY-MM-DD), not \"31/12/2030\""},
      {"unknown product", addLines(newLine(987654321, main())), "Product 987654321 is not in the catalogue"},
      {"negative cost", edit({{"cost_price", -3.0}}),
       "The cost price of " + name + " must be an amount in shillings with at most two decimals, not -3.0"},
      {"discount above the price", edit({{"promotion_amt", 100.5}, {"promotion", true}}),
       "The discount on " + name + " (Ksh 100.50) cannot be more than its selling price (Ksh 100.00)"},
      {"discount without an amount", edit({{"promotion_amt", nullptr}, {"promotion", true}}),
       "Enter the discount amount for " + name},
  };
  for (const Case& c : cases) {
    const Answer answer = c.send();
    EXPECT_EQ(answer.status, 400) << c.what << ": " << answer.body;
    EXPECT_EQ(answer.json().value("message", ""), c.message) << c.what;
  }
}

TEST_P(Stock, FiguresUpToTheHighestAllowedAreTaken) {
  // The limits are inclusive: 10,000,000 is taken both as an amount and as a quantity, and
  // 9,999,999.99 shows that cents survive at that size.
  const Id id = addLine(main(), {{"selling_price", 10'000'000.0}, {"cost_price", 9'999'999.99},
                                 {"quantity", 10'000'000}, {"alert_quantity", 10'000'000}});
  const std::string path = "/stock/" + std::to_string(id);
  ASSERT_EQ(api().put(path, Json{{"promotion_amt", 10'000'000.0}, {"promotion", true}, {"desired_quantity", 10'000'000}},
                      token(kOwner))
                .status,
            200);
  const auto line = lineIn(stockOf(kOwner), id);
  ASSERT_TRUE(line.has_value());
  // The text is compared to hold the form as well, a plain number with its fraction and no
  // exponent.
  EXPECT_EQ((*line)["selling_price"].dump(), "10000000.0");
  EXPECT_EQ((*line)["cost_price"].get<double>(), 9'999'999.99);
  EXPECT_EQ((*line)["promotion_amt"].dump(), "10000000.0");
  EXPECT_EQ((*line)["quantity"], 10'000'000);
  EXPECT_EQ((*line)["desired_quantity"], 10'000'000);
}

TEST_P(Stock, DiscountIsSetAndClearedWithThePromotionKeys) {
  const Id id = addLine(main(), {{"selling_price", 100.0}});
  const std::string path = "/stock/" + std::to_string(id);
  ASSERT_EQ(api().put(path, Json{{"promotion_amt", 20.0}, {"promotion", true}}, token(kOwner)).status, 200);
  auto line = lineIn(stockOf(kOwner), id);
  EXPECT_EQ((*line)["promotion"], true);
  EXPECT_EQ((*line)["promotion_amt"].dump(), "20.0");

  // The amount goes out as the integer 0 and must come back as 0.0, still a fraction and not null.
  ASSERT_EQ(api().put(path, Json{{"promotion_amt", 0}, {"promotion", false}}, token(kOwner)).status, 200);
  line = lineIn(stockOf(kOwner), id);
  EXPECT_EQ((*line)["promotion"], false);
  EXPECT_EQ((*line)["promotion_amt"].dump(), "0.0");
  EXPECT_EQ((*line)["selling_price"].dump(), "100.0");
}

TEST_P(Stock, ChangesThatWouldLeaveTheLineWrongAreRefused) {
  const Id id = addLine(main(), {{"selling_price", 100.0}});
  const std::string path = "/stock/" + std::to_string(id);
  // Nested braces of key and value pairs become JSON objects; the empty one is spelled out because
  // bare braces would make null.
  const std::vector<std::pair<std::string, Json>> refused{
      {"discount without an amount", {{"promotion_amt", nullptr}, {"promotion", true}}},
      {"discount above the price", {{"promotion_amt", 100.5}, {"promotion", true}}},
      {"quantity cleared", {{"quantity", nullptr}}},
      {"quantity as a fraction", {{"quantity", 2.5}}},
      {"unknown key", {{"price", 5.0}}},
      {"empty", Json::object()},
      {"expiry as a word", {{"expiry_date", "soon"}}},
      {"price above the highest", {{"selling_price", 1e12}}},
      {"quantity above the highest", {{"quantity", 10'000'001}}},
  };
  for (const auto& [name, body] : refused) EXPECT_EQ(api().put(path, body, token(kOwner)).status, 400) << name;
  // The discount now set, lowering the price under it is refused too.
  ASSERT_EQ(api().put(path, Json{{"promotion_amt", 30.0}, {"promotion", true}}, token(kOwner)).status, 200);
  EXPECT_EQ(api().put(path, Json{{"selling_price", 25.0}}, token(kOwner)).status, 400);
  // None of the refusals may have altered the line: the attempt at 25.00 under a discount of 30.00
  // leaves the price at 100.00, and the quantity is still the 10 that addLine() gave.
  const auto line = lineIn(stockOf(kOwner), id);
  EXPECT_EQ((*line)["selling_price"].get<double>(), 100.0);
  EXPECT_EQ((*line)["quantity"], 10);
}

TEST_P(Stock, DeletedLinesLeaveTheListButStayForPastSales) {
  const Id id = addLine(main());
  ASSERT_EQ(api().del("/stock/" + std::to_string(id), token(kOwner)).status, 200);
  EXPECT_FALSE(lineIn(stockOf(kOwner), id));
  // Asked of the table, since the list no longer shows the line: the row must still exist. Later
  // requests treat it as unknown and get 404.
  EXPECT_EQ(server().scalar("SELECT COUNT(*) FROM stock WHERE id = " + std::to_string(id)), 1);
  EXPECT_EQ(api().del("/stock/" + std::to_string(id), token(kOwner)).status, 404);
  EXPECT_EQ(api().put("/stock/" + std::to_string(id), Json{{"quantity", 1}}, token(kOwner)).status, 404);
}

TEST_P(Stock, LinesOfAnotherBusinessOrBranchAreNotThere) {
  const Id theirs = addLine(homeBranch(kOtherOwner), {}, kOtherOwner);
  const Id westlandsLine = addLine(westlands());
  // Folds quantity, last change and deletion into one number that moves if one of them does.
  // COALESCE is needed because a NULL deleted_at would make the whole sum NULL.
  const auto snapshot = [&](Id id) {
    return server().scalar("SELECT quantity + modified_at + COALESCE(deleted_at, 0) FROM stock WHERE id = " +
                           std::to_string(id));
  };
  const long long theirsBefore = snapshot(theirs), westlandsBefore = snapshot(westlandsLine);

  struct Attempt {
    std::string email;
    Id line;
    std::optional<Id> branch;
  };
  // The owner tries the other business's line with no branch named and then with that business's
  // own branch named; the manager tries a Westlands line without naming Westlands.
  for (const Attempt& attempt : {Attempt{kOwner, theirs, {}}, Attempt{kOwner, theirs, homeBranch(kOtherOwner)},
                                 Attempt{kManager, westlandsLine, {}}}) {
    const std::string path = "/stock/" + std::to_string(attempt.line);
    const int edit = api().put(path, Json{{"quantity", 999}}, token(attempt.email), attempt.branch).status;
    const int discount =
        api().put(path, Json{{"promotion_amt", 1.0}, {"promotion", true}}, token(attempt.email), attempt.branch).status;
    const int removal = api().del(path, token(attempt.email), attempt.branch).status;
    // Both 403 and 404 count as a refusal; the snapshots below then show that no attempt reached
    // the rows.
    for (const int status : {edit, discount, removal})
      EXPECT_TRUE(status == 404 || status == 403) << attempt.email << " on " << attempt.line << ": " << status;
  }
  EXPECT_EQ(snapshot(theirs), theirsBefore);
  EXPECT_EQ(snapshot(westlandsLine), westlandsBefore);
}

TEST_P(Stock, OnlyStockRolesChangeStockWhileTheCounterMayReadIt) {
  // The cashier's own branch is Westlands, so the line is within reach and the 403 answers below
  // come from the role, not the branch.
  const Id id = addLine(westlands());
  const std::string path = "/stock/" + std::to_string(id);
  EXPECT_EQ(api().get("/stock", token(kCashier)).status, 200);
  EXPECT_EQ(api().post("/stock", Json::array({newLine(productId(), westlands())}), token(kCashier)).status, 403);
  EXPECT_EQ(api().put(path, Json{{"quantity", 1}}, token(kCashier)).status, 403);
  EXPECT_EQ(api().del(path, token(kCashier)).status, 403);
  EXPECT_EQ(api().get("/products/all", token(kCashier)).status, 403);
  // Checked before the manager's edit sets the quantity to 5; 10 shows that the cashier's requests
  // changed nothing.
  EXPECT_EQ(quantityOf(id), 10);

  EXPECT_EQ(api().get("/stock").status, 401);
  EXPECT_EQ(api().get("/products/all").status, 401);
  EXPECT_EQ(api().del(path).status, 401);
  // The manager names Westlands here, and that makes the line reachable; without it the same kind
  // of edit is refused in the test before.
  EXPECT_EQ(api().put(path, Json{{"quantity", 5}}, token(kManager), westlands()).status, 200);
}

TEST_P(Stock, CatalogueListsProductsByNameWithStrengthsAndOtherNames) {
  const Answer answer = api().get("/products/all", token(kOwner));
  ASSERT_EQ(answer.status, 200);
  const Json products = answer.json();
  // Stops on a short list, and keeps the comparisons of counts below from passing on no products
  // at all.
  ASSERT_GE(products.size(), 300u);
  std::string previous;
  std::size_t withBrand = 0, withStrengths = 0, withOtherNames = 0;
  for (const auto& product : products) {
    ASSERT_TRUE(product["id"].is_number_integer());
    const std::string name = product["name"];
    std::string lower = name;
    // tolower takes values of unsigned char, so a negative char from non-ASCII text has to be cast
    // first.
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // previous starts empty and so sorts before the first name; equal neighbours are allowed.
    EXPECT_LE(previous, lower);
    previous = lower;
    // A bool adds 1 or 0, so a total equal to the number of products below means that none lacks
    // the field.
    withBrand += product["brand"].is_string();
    withStrengths += !product["strength"].empty();
    withOtherNames += !product["alternative_names"].empty();
    EXPECT_TRUE(product["packSize"].is_string());
  }
  EXPECT_EQ(withBrand, products.size());
  EXPECT_EQ(withStrengths, products.size());
  EXPECT_EQ(withOtherNames, products.size());
}

SELVARINEX_ON_BOTH_ENGINES(Stock);

}  // namespace
}  // namespace selvarinex::server::testing

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "tests/server/shop_fixture.h"

namespace selvarinex::server::testing {
namespace {

// Reads an exposition with the Prometheus project's own parser (Debian's python3-prometheus-client)
// and prints each sample as "name{labels} value", labels sorted, so the test can look them up.
constexpr const char* kParser = R"(import sys
from prometheus_client.parser import text_string_to_metric_families
for family in text_string_to_metric_families(open(sys.argv[1]).read()):
    for sample in family.samples:
        labels = ",".join(f'{k}="{v}"' for k, v in sorted(sample.labels.items()))
        print(f"{sample.name}{{{labels}}} {sample.value!r} {family.type}")
)";

using Samples = std::map<std::string, double>;

// Every sample, as the real parser read it; the test fails when the parser refuses the text.
Samples parsed(const std::string& exposition, const std::filesystem::path& folder) {
  const auto text = folder / "metrics.txt";
  const auto script = folder / "parse_metrics.py";
  std::ofstream(text, std::ios::binary) << exposition;
  std::ofstream(script) << kParser;
  // Debian's interpreter, the one python3-prometheus-client is installed for.
  const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + text.string() + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run python3";
    return {};
  }
  std::string output;
  char buffer[4096];
  while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
  const int status = ::pclose(pipe);
  EXPECT_EQ(status, 0) << output;
  if (status != 0) return {};
  Samples samples;
  std::istringstream lines(output);
  std::string name, value, type;
  while (lines >> name >> value >> type) samples[name] = std::stod(value);
  return samples;
}

double valueOf(const Samples& samples, const std::string& key) {
  const auto found = samples.find(key);
  return found == samples.end() ? 0.0 : found->second;
}

class Metrics : public ShopTest {
 protected:
  Samples scrape() {
    const Answer answer = api().getRaw("/metrics");
    EXPECT_EQ(answer.status, 200) << answer.body;
    return parsed(answer.body, server().dataDir());
  }
};

// The parser reads every family, and the counters move by exactly the requests made between two
// scrapes: by route template (not the path with its ids) and status.
TEST_P(Metrics, CountersMoveAsRequestsAreMade) {
  const Id line = addLine(main(), {{"quantity", 10}, {"selling_price", 50.0}});
  const Samples before = scrape();

  for (int i = 0; i < 3; ++i) ASSERT_EQ(api().getRaw("/health").status, 200);
  ASSERT_EQ(api().post("/auth/login", Json{{"email", kOwner}, {"password", "not the password"}}).status, 401);
  ASSERT_EQ(sell(kOwner, saleBody({{line, productId(), 2, 50.0}})).status, 200);
  ASSERT_EQ(api().put("/stock/" + std::to_string(line), Json{{"alert_quantity", 1}}, token(kOwner)).status, 200);
  ASSERT_EQ(api().getRaw("/no/such/page").status, 404);
  const Samples after = scrape();

  const auto moved = [&](const std::string& key) { return valueOf(after, key) - valueOf(before, key); };
  EXPECT_EQ(moved(R"(selvarinex_http_requests_total{method="GET",route="/health",status="200"})"), 3);
  EXPECT_EQ(moved(R"(selvarinex_http_request_duration_seconds_count{method="GET",route="/health"})"), 3);
  EXPECT_EQ(moved(R"(selvarinex_http_request_duration_seconds_bucket{le="+Inf",method="GET",route="/health"})"), 3);
  EXPECT_EQ(moved(R"(selvarinex_http_requests_total{method="POST",route="/api/auth/login",status="401"})"), 1);
  EXPECT_EQ(moved(R"(selvarinex_http_requests_total{method="PUT",route="/api/stock/{id}",status="200"})"), 1);
  EXPECT_EQ(moved(R"(selvarinex_http_requests_total{method="GET",route="unmatched",status="404"})"), 1);
  EXPECT_EQ(moved("selvarinex_sign_in_failures_total{}"), 1);
  EXPECT_EQ(moved("selvarinex_sales_recorded_total{}"), 1);
  EXPECT_EQ(moved("selvarinex_refunds_recorded_total{}"), 0);
  // The first scrape itself was answered before the second one was written.
  EXPECT_EQ(moved(R"(selvarinex_http_requests_total{method="GET",route="/metrics",status="200"})"), 1);
  for (const char* family :
       {"selvarinex_http_open_connections{}", "selvarinex_http_requests_in_flight{}", "selvarinex_mail_queue_length{}",
        "selvarinex_db_pool_waits_total{}", "selvarinex_sign_in_slowdowns_total{}",
        "selvarinex_backup_last_success_timestamp_seconds{}", "selvarinex_backup_failures_total{}"})
    EXPECT_TRUE(after.count(family)) << family;
  EXPECT_GE(valueOf(after, "selvarinex_http_requests_in_flight{}"), 1);  // the scrape itself
  EXPECT_GE(valueOf(after, "selvarinex_http_open_connections{}"), 1);
}

SELVARINEX_ON_BOTH_ENGINES(Metrics);

struct AccessCase {
  const char* what;
  bool behindProxy;
  std::string configuredToken;
  std::string sentToken;
  int status;
};

class MetricsAccess : public ::testing::TestWithParam<AccessCase> {};

// A loopback peer needs no token; behind a proxy every caller does, and nobody gets in while no
// token is configured. A wrong token is refused everywhere.
TEST_P(MetricsAccess, LoopbackOrTokenAndTheTokenBehindAProxy) {
  const AccessCase& given = GetParam();
  TestServer server(TestServerOptions{.adjust = [&](ServerOptions& options) {
    options.behindProxy = given.behindProxy;
    options.metricsToken = given.configuredToken;
  }});
  httplib::Headers headers;
  if (!given.sentToken.empty()) headers.emplace("Authorization", "Bearer " + given.sentToken);
  // Behind a proxy the forwarded address must not help either.
  headers.emplace("X-Forwarded-For", "127.0.0.1");
  const Answer answer = server.api().getRaw("/metrics", headers);
  EXPECT_EQ(answer.status, given.status) << answer.body;
  if (given.status == 200) {
    EXPECT_NE(answer.body.find("# TYPE selvarinex_sales_recorded_total counter"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MetricsAccess,
    ::testing::Values(AccessCase{"LoopbackWithoutToken", false, "", "", 200},
                      AccessCase{"LoopbackWithTheToken", false, "s3cret-token", "s3cret-token", 200},
                      AccessCase{"LoopbackWithAWrongToken", false, "s3cret-token", "guess", 401},
                      AccessCase{"ProxyWithoutAnyTokenConfigured", true, "", "", 403},
                      AccessCase{"ProxyWithoutTheToken", true, "s3cret-token", "", 401},
                      AccessCase{"ProxyWithAWrongToken", true, "s3cret-token", "s3cret-tokem", 401},
                      AccessCase{"ProxyWithTheToken", true, "s3cret-token", "s3cret-token", 200}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace selvarinex::server::testing

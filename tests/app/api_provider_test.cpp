/*
 * Checks the requests ApiProvider sends and what its callers get back: decoded JSON, raw bytes, or
 * an exception chosen by the status. Most tests share one FakeHttpTransport with the provider:
 * autoRespond() sets the answer before a call, respond() and failSocket() settle a request already
 * sent, and lastRequest() shows what went out. awaitTask() turns a call into a plain result or a
 * thrown exception, which failureText() turns into text. One test goes through the Qt transport to
 * a loopback server instead, and the query encoding test sends nothing.
 */
#include "app/modules/networking/apis/api_provider.h"
#include "../platform/loopback_http_server.h"
#include "category_log_capture.h"
#include "platform/fake_http_transport.h"
#include "platform/qt_http_transport.h"
#include "platform/testing/await_task.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using platform::FakeHttpTransport;
using platform::HttpHeaders;
using platform::testing::awaitTask;

namespace {

const QString kBase = QStringLiteral("https://backend.test/api");

HttpHeaders jsonHeaders() { return {{"Accept", "application/json"}, {"Content-Type", "application/json"}}; }

// Puts the token after the two JSON headers. Whole lists are compared, so the order counts:
// X-Branch-Id is expected after the token.
HttpHeaders withToken(HttpHeaders headers, const QByteArray& token) {
  headers.append({"Authorization", "Bearer " + token});
  return headers;
}

class ApiProviderTest : public ::testing::Test {
 protected:
  // Declared before api, whose initializer copies this pointer: members are built in the order
  // they are declared.
  std::shared_ptr<FakeHttpTransport> http = std::make_shared<FakeHttpTransport>();
  ApiProvider api{kBase, http};

  // Sends one GET answered with `status` and `body`.
  Json answered(int status, const QByteArray& body) {
    // Set first, since nothing here answers the request once it is sent.
    http->autoRespond(status, body);
    return awaitTask(api.get(QStringLiteral("/stock"), QStringLiteral("t0k")));
  }
};

TEST_F(ApiProviderTest, SendsExactRequests) {
  Json body = Json::object();
  body["email"] = "amina@uzima.example";
  body["password"] = "pw";
  Json change = Json::object();
  // A double has to go out as 500.0 and an integer as 16, just as the expected body spells them.
  change["selling_price"] = 500.0;
  change["taxRate"] = 16;
  // forBranch() gives a separate provider on the same transport: calls through api still carry no
  // X-Branch-Id, those through inBranch carry 4.
  const ApiProvider inBranch = api.forBranch(4);

  struct Case {
    // A function and not a ready task, so that a request goes out inside the loop, right before
    // lastRequest() is read.
    std::function<QCoro::Task<Json>()> send;
    QByteArray method, url;
    HttpHeaders headers;
    QByteArray body;
  };
  // Calls without a token expect no Authorization header, and calls without a body expect empty
  // bytes.
  const Case cases[] = {
      {[&] { return api.get("/stock", "abc"); }, "GET", "https://backend.test/api/stock",
       withToken(jsonHeaders(), "abc"), ""},
      {[&] { return api.post("/auth/login?agent", body); }, "POST", "https://backend.test/api/auth/login?agent",
       jsonHeaders(), R"({"email":"amina@uzima.example","password":"pw"})"},
      {[&] { return api.post("/auth/resetPassword?email=a%2Bb%40c.example"); }, "POST",
       "https://backend.test/api/auth/resetPassword?email=a%2Bb%40c.example", jsonHeaders(), ""},
      {[&] { return api.put("/stock/3", change, "abc"); }, "PUT", "https://backend.test/api/stock/3",
       withToken(jsonHeaders(), "abc"), R"({"selling_price":500.0,"taxRate":16})"},
      {[&] { return inBranch.del("/users/staff/delete/9", "abc"); }, "DELETE",
       "https://backend.test/api/users/staff/delete/9",
       HttpHeaders(withToken(jsonHeaders(), "abc")) << qMakePair(QByteArray("X-Branch-Id"), QByteArray("4")), ""},
      {[&] { return inBranch.post("/pos/place", body, QStringLiteral("abc")); }, "POST",
       "https://backend.test/api/pos/place",
       HttpHeaders(withToken(jsonHeaders(), "abc")) << qMakePair(QByteArray("X-Branch-Id"), QByteArray("4")),
       R"({"email":"amina@uzima.example","password":"pw"})"},
  };
  http->autoRespond(200, "{}");
  for (const auto& c : cases) {
    awaitTask(c.send());
    const auto& sent = http->lastRequest();
    SCOPED_TRACE(c.url.toStdString());
    EXPECT_EQ(sent.method, c.method);
    // toEncoded() keeps the escapes, so an address whose %2B had been decoded to + on the way
    // would fail here.
    EXPECT_EQ(sent.url.toEncoded(), c.url);
    EXPECT_EQ(sent.headers, c.headers);
    EXPECT_EQ(sent.body, c.body);
  }
}

// A 200 whose body is not JSON is no failure: the text comes back as a JSON string, and an empty
// body as an empty string.
TEST_F(ApiProviderTest, OnlyTwoHundredSucceedsAndItsBodyIsDecodedWhenItCan) {
  EXPECT_EQ(answered(200, ""), Json(""));
  EXPECT_EQ(answered(200, "[]"), Json::array());
  EXPECT_EQ(answered(200, "true"), Json(true));
  // b stands before a to show that keys keep the order they arrived in instead of being sorted.
  EXPECT_EQ(answered(200, R"({"b":1,"a":2})").dump(), R"({"b":1,"a":2})");
  EXPECT_EQ(answered(200, "not json"), Json("not json"));
  // The byte FF cannot occur in UTF-8; it is replaced by U+FFFD, the three bytes EF BF BD expected
  // here.
  EXPECT_EQ(answered(200, "\xff not json").dump(), "\"\xef\xbf\xbd not json\"");  // stays valid text
}

// Runs the call and returns the text of the Kind it throws. Another std::exception is recorded as
// a test failure and, like a call that throws nothing, gives "<no failure>", which matches none of
// the expected texts.
template <class Kind>
QString failureText(const std::function<Json()>& call) {
  try {
    call();
  } catch (const Kind& failure) {
    EXPECT_EQ(failure.toString(), failure.prefix() + failure.message());
    EXPECT_STREQ(failure.what(), failure.toString().toUtf8().constData());
    return failure.toString();
  } catch (const std::exception& other) {
    ADD_FAILURE() << "unexpected failure " << other.what();
  }
  return QStringLiteral("<no failure>");
}

TEST_F(ApiProviderTest, EveryOtherStatusFailsWithItsKindAndText) {
  const QString communication = QStringLiteral(
      "Error During Communication:\nError occured while Communication with Server with StatusCode : ");
  struct Case {
    int status;
    QByteArray body;
    QString text;
  };
  // 201 and 204 are failures too, as 200 alone succeeds. The bodies, even "boom", stay out of
  // these texts, whereas 400, 401 and 403 below quote theirs.
  const Case fetchFailures[] = {{201, "{}", communication + "201"}, {204, "", communication + "204"},
                                {402, "x", communication + "402"}, {404, "", communication + "404"},
                                {500, "boom", communication + "500"}, {503, "", communication + "503"}};
  for (const auto& c : fetchFailures)
    EXPECT_EQ(failureText<FetchDataException>([&] { return answered(c.status, c.body); }), c.text);

  EXPECT_EQ(failureText<BadRequestException>([&] { return answered(400, R"({"message":"x"})"); }),
            R"(Invalid Request: {"message":"x"})");
  EXPECT_EQ(failureText<UnauthorisedException>([&] { return answered(401, "Bad credentials"); }),
            "Unauthorised: Bad credentials");
  EXPECT_EQ(failureText<UnauthorisedException>([&] { return answered(403, R"({"message":"Forbidden"})"); }),
            R"(Unauthorised: {"message":"Forbidden"})");
}

TEST_F(ApiProviderTest, ABodyCallHandsOverTheAnswerBytesAndFailsAsGetDoes) {
  // Text that is not JSON as a whole, to show that getBody() neither decodes the answer nor writes
  // it anew.
  http->autoRespond(200, "[1, 2] not even JSON");
  EXPECT_EQ(awaitTask(api.getBody("/stock", "abc")), "[1, 2] not even JSON");
  EXPECT_EQ(http->lastRequest().method, "GET");
  EXPECT_EQ(http->lastRequest().headers, withToken(jsonHeaders(), "abc"));
  for (const int status : {400, 401, 403, 404, 500}) {
    http->autoRespond(status, "refused");
    // Takes the task of either call and catches through CustomException, so the same lambda serves
    // all five statuses and the two texts can be compared.
    const auto whatFails = [](auto task) {
      try {
        awaitTask(std::move(task));
      } catch (const CustomException& failure) {
        return failure.toString();
      }
      return QStringLiteral("<no failure>");
    };
    EXPECT_EQ(whatFails(api.getBody("/stock", "abc")), whatFails(api.get("/stock", "abc"))) << status;
  }
}

TEST_F(ApiProviderTest, NoAnswerAtAllMeansNoInternetConnection) {
  // Functions again, because the calls are sent twice, once per reason.
  const std::function<QCoro::Task<Json>()> sends[] = {
      [&] { return api.get("/stock", "t"); },
      [&] { return api.post("/auth/login?agent"); },
      [&] { return api.put("/stock/1", Json::object(), "t"); },
      [&] { return api.del("/stock/1", "t"); },
  };
  // Before any answer, or after the status when the connection broke while the body was read.
  for (const QString& reason : {QStringLiteral("Host unreachable"), QStringLiteral("Remote host closed")}) {
    for (const auto& send : sends) {
      // The order matters: send() puts the request out, failSocket() breaks the newest one by its
      // index, and then the task is awaited. The socket's own reason must not appear in the text.
      auto task = send();
      http->failSocket(http->requests().size() - 1, reason);
      const QString text = failureText<FetchDataException>([&] { return awaitTask(std::move(task)); });
      EXPECT_EQ(text, "Error During Communication:\nNo Internet connection") << reason.toStdString();
    }
  }
}

TEST(ApiProviderOverTheNetwork, AnAnswerCutShortIsNoInternetConnectionNotAText) {
  LoopbackHttpServer server;
  // The status is a good 200, yet the part that arrived must not come back as a JSON string the
  // way "not json" does above: a broken body has to fail just like no answer at all.
  server.answerCutShort(200, R"([{"id":1,"name":"Amoxil 500"},{"id":2,"name":"Zinc"}])", 12);
  const ApiProvider api(server.url(QStringLiteral("/api")).toString(), std::make_shared<platform::QtHttpTransport>());
  const QString text = failureText<FetchDataException>([&] { return awaitTask(api.get("/stock", "t")); });
  EXPECT_EQ(text, "Error During Communication:\nNo Internet connection");
}

TEST_F(ApiProviderTest, PrintLogsTheAnswerWithCredentialsMasked) {
  CategoryLog log("ApiProvider");
  // Secrets sit at the top, in a nested object and in an object inside an array. They share the
  // word "sekrit", so a single check on the log line covers all three places.
  http->autoRespond(200, R"({"first_name":"Amina","accessToken":"sekrit-1","branch":{"token":"sekrit-2"},)"
                         R"("staff":[{"password":"sekrit-3"}]})");
  const Json quiet = awaitTask(api.post("/auth/signup"));
  EXPECT_TRUE(log.messages.isEmpty());

  // The two nullopts leave out body and token to reach the print flag. The same call without the
  // flag has just logged nothing.
  const Json printed = awaitTask(api.post("/auth/signup", std::nullopt, std::nullopt, true));
  EXPECT_EQ(printed["accessToken"], "sekrit-1");  // the caller still gets the real answer
  ASSERT_EQ(log.messages.size(), 1);
  EXPECT_EQ(log.messages[0].first, QtDebugMsg);
  const QString line = log.messages[0].second;
  EXPECT_TRUE(line.contains("Amina")) << line.toStdString();
  EXPECT_FALSE(line.contains("sekrit")) << line.toStdString();
  EXPECT_TRUE(line.contains("accessToken")) << line.toStdString();
}

TEST_F(ApiProviderTest, AnAnswerArrivingAfterTheClientIsGoneStillCompletesTheCall) {
  auto client = std::make_unique<ApiProvider>(kBase, http, 2);
  auto task = client->get("/stock", "t");
  // The client goes while its request is still open, so the waiting call must hold whatever it
  // needs itself; reaching back into the client when respond() resumes it would touch freed
  // memory.
  client.reset();
  http->respond(0, 200, "[1]");
  EXPECT_EQ(awaitTask(std::move(task)), Json::array({1}));
}

TEST(ApiProviderQuery, ValuesAreEncodedSoTheyComeBackUnchanged) {
  // Left as they are, & would end the value, # would start the fragment and % would start an
  // escape. The token beside it must also stay a parameter of its own.
  const QString value = QStringLiteral("p&ss=w rd+1%/?#ü");
  const ApiProvider api(kBase, std::make_shared<FakeHttpTransport>());
  const QUrl url = api.uri("/auth/changePassword?token=123456&password=" + ApiProvider::queryValue(value));
  EXPECT_EQ(QUrlQuery(url).queryItemValue("password", QUrl::FullyDecoded), value);
  EXPECT_EQ(QUrlQuery(url).queryItemValue("token", QUrl::FullyDecoded), "123456");
}

}  // namespace

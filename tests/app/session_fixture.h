#pragma once
// A registry with a scripted backend and a fresh session store, for the session and business
// service tests: the transport answers nothing until the test says so.

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/local_storage/storage.h"
#include "app/modules/networking/apis/http_transport_provider.h"
#include "configuration/src/environment.h"
#include "configuration/src/json_read.h"
#include "platform/fake_http_transport.h"
#include "platform/provider.h"
#include "platform/testing/await_task.h"
#include "platform/timers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace session_testing {

inline const QString kEmail = QStringLiteral("amina@uzima.example");
inline const QString kPassword = QStringLiteral("Dawa&Pesa=2024");
inline const QString kToken = QStringLiteral("tok-1");

// A sign-in answer as the backend gives it; `adjust` edits it before it is sent.
inline Json signInAnswer(const std::function<void(Json&)>& adjust = {}) {
  Json answer = Json::parse(R"({
    "user_id": 7, "email": "amina@uzima.example", "first_name": "Amina", "last_name": "Otieno",
    "phone": "0712345678", "mail_verified": true, "roles": ["ALL"], "user_type": "OWNER", "status": "ACTIVE",
    "branch": {"id": 11, "name": "Main", "address": "Moi Avenue", "main": true, "latitude": "-1.28",
               "longitude": "36.82", "business": {"id": 3, "name": "Uzima Pharmacy", "type": "PHARMACY"}},
    "accessToken": "tok-1", "token_expiry": 1767225600000,
    "appProperties": {"id": 1, "min_android_version": "25"}
  })");
  if (adjust) adjust(answer);
  return answer;
}

inline QByteArray bytes(const Json& json) { return QByteArray::fromStdString(json.dump()); }

// The full address of a backend path under the configured base URL.
inline QByteArray backend(const QString& path) { return (AppConfig::instance().baseUrl + path).toUtf8(); }

class SessionTest : public ::testing::Test {
 protected:
  SessionTest() {
    LocalStorage::instance().openAt(dir.path());
    container().overrideWithValue(httpTransportProvider, std::static_pointer_cast<platform::HttpTransport>(http));
  }

  ProviderContainer& container() { return scope.container(); }
  NoSQLDb& store() { return LocalStorage::instance().nosql(); }
  std::shared_ptr<AuthenticationNotifier> auth() { return container().read(authenticationServiceProvider); }

  // Signs in through the session service with the standard answer (`adjust` edits it); the services
  // the sign-in creates have then sent their first requests.
  void signIn(const std::function<void(Json&)>& adjust = {}) {
    auto task = auth()->newLogin(kEmail, kPassword);
    http->respondLast(200, bytes(signInAnswer(adjust)));
    platform::testing::awaitTask(std::move(task));
    platform::testing::drainEvents();
  }

  // Puts a signed-in session into the store, as a previous run would have left it.
  void storeSession(const QString& password = kPassword) {
    const Json answer = signInAnswer();
    platform::testing::awaitTask(store().updateUser(SelvarinexUser::fromMap(answer, password)));
    platform::testing::awaitTask(store().updateUserSettings(UserSettings::fromJson(answer)));
    platform::testing::awaitTask(store().updateBranchAndBusiness(Branch::fromApiJson(answer)));
  }

  // The newest request for `path` (and `method`, when given) still waiting for its answer; -1 when none.
  int pendingIndex(const QString& path, const QByteArray& method = {}) const {
    for (int i = int(http->requests().size()) - 1; i >= 0; --i) {
      const auto& request = http->requests()[i];
      if (http->isPending(i) && (method.isEmpty() || request.method == method) &&
          request.url.toString().toUtf8() == backend(path))
        return i;
    }
    return -1;
  }

  // Answers the pending request for `path` (and nothing else); fails the test when there is none.
  void answer(const QString& path, const QByteArray& body, int status = 200) {
    const int i = pendingIndex(path);
    if (i < 0) {
      ADD_FAILURE() << "no pending request for " << path.toStdString();
      return;
    }
    http->respond(i, status, body);
    platform::testing::drainEvents();
  }

  // Requests a test left unanswered fail now, and waits still running (the session-less role
  // catalogue waits an hour) end, while the services are alive: their coroutines finish instead of
  // staying suspended past the test (which the leak checker would report).
  void TearDown() override {
    failPendingRequests();
    timers.advance(std::chrono::hours(2));
    platform::testing::drainEvents();
    failPendingRequests();
  }
  void failPendingRequests() {
    for (int i = 0; i < int(http->requests().size()); ++i)
      if (http->isPending(i)) http->respond(i, 503, R"({"message": "the test ended"})");
    platform::testing::drainEvents();
  }

  platform::ManualTimers timers;  // nothing waits on the real clock; a test moves time on
  QTemporaryDir dir;
  std::shared_ptr<platform::FakeHttpTransport> http = std::make_shared<platform::FakeHttpTransport>();
  ProviderScope scope;
};

}  // namespace session_testing

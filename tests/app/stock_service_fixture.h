#pragma once
// A signed-in session with the stock service watched, on the scripted backend.

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "session_fixture.h"

namespace stock_testing {

using namespace session_testing;

// One stock line as GET "/stock" answers it.
inline Json stockJson(qint64 id, const QString& name, double price, const std::function<void(Json&)>& edit = {}) {
  Json line{{"id", id},
            {"product", Json{{"id", id + 100}, {"name", name.toStdString()}, {"brand", "GSK"}, {"strength", Json::array()}}},
            {"quantity", 10},
            {"alert_quantity", 2},
            {"selling_price", price},
            {"promotion", false},
            {"promotion_amt", nullptr}};
  if (edit) edit(line);
  return line;
}

class StockServiceTest : public SessionTest {
 protected:
  StockServiceTest() { container().watch(stockManageMentServiceProvider, &page, [] {}); }

  std::shared_ptr<StockManageMentNotifier> stock() { return container().read(stockManageMentServiceProvider); }

  // Signs in and answers the first stock fetch with `lines`.
  void signInWithStock(const Json& lines) {
    signIn();
    http->respondLast(200, bytes(lines));
  }

  QObject page;  // keeps the service watched, as an open page does
};

}  // namespace stock_testing

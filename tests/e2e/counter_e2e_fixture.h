#pragma once

// What the tests of the counter against the real backend share: its services, and paying for the cart
// as the cashier does.

#include "app/modules/pos/service/pos_service.h"
#include "app/modules/pos/view/pos_page.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "e2e_fixture.h"

#include <memory>

namespace e2e {

class CounterEndToEnd : public EndToEndTest {
 protected:
  std::shared_ptr<StockManageMentNotifier> stock() { return container().read(stockManageMentServiceProvider); }
  std::shared_ptr<PosServiceNotifier> sales() { return container().read(posServiceProvider); }

  // Signs in as the demo shop's cashier and shows the counter page, 900 by 700.
  std::unique_ptr<PosPage> openCounterAsCashier();

  // From the checkout on `page`: "Cash", then waits for the sale to go through; fails the test unless
  // the cart empties and the counter says "SOLD SUCCESFULLY".
  void payCashAndExpectSold(PosPage& page);
};

}  // namespace e2e

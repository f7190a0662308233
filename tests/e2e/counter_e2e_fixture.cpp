/*
 * Opens the counter page for a signed-in cashier and takes a cash payment on it through the real
 * widgets. A test opens the page, fills the cart, then pays; the cart emptying in the shared stock
 * state marks the sale as done.
 */
#include "counter_e2e_fixture.h"

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app_ui/src/sreens/pos_ui/pos_checkout_dialogs.h"
#include "app_ui/src/sreens/pos_ui/ui_pos_checkout.h"
#include "platform/testing/await_task.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace e2e {

std::unique_ptr<PosPage> CounterEndToEnd::openCounterAsCashier() {
  platform::testing::awaitTask(
      container().read(authenticationServiceProvider)->newLogin("cashier@uzima.example", server().demoPassword()));
  auto page = std::make_unique<PosPage>(container(), [] {}, [](qint64) {});
  page->resize(900, 700);
  page->show();
  return page;
}

void CounterEndToEnd::payCashAndExpectSold(PosPage& page) {
  page.checkout()->continueToPayment();
  platform::testing::drainEvents();
  auto* method = page.findChild<SelectPaymentType*>();
  ASSERT_NE(method, nullptr);
  QTest::mouseClick(method->findChild<QPushButton*>("PaymentChip_CASH"), Qt::LeftButton);
  // These assertions leave only this function, so a caller checks HasFatalFailure() before going
  // on.
  ASSERT_TRUE(waitUntil([&] { return stock()->state().posCart.isEmpty(); }));
  auto* toast = page.findChild<QLabel*>("ToastText");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->text(), "SOLD SUCCESFULLY");
}

}  // namespace e2e

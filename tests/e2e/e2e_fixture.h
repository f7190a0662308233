#pragma once
// One real server for the whole end-to-end binary, started before the first test: the application's
// settings are read once per process, so every suite talks to the same backend, through a proxy that
// forwards faithfully unless a test tells it to lie (and tells the truth again after each test). Each
// test gets a fresh registry on the real HTTP transport and a fresh session store.

#include "app/modules/local_storage/storage.h"
#include "lying_proxy.h"
#include "platform/provider.h"
#include "server_process.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace e2e {

// The running server (the binary stops at its first test when it could not start).
ServerProcess& server();
// The proxy the application's settings point at.
LyingProxy& proxy();

// Runs the event loop until `done` holds or a generous limit passes; true when it held.
bool waitUntil(const std::function<bool()>& done);

// With SELVARINEX_SCREENSHOT_DIR set, keeps pictures of the window as it stands, light and dark
// ("<name>-light.png", "<name>-dark.png").
void keepPictures(QWidget* window, const QString& name);

class EndToEndTest : public ::testing::Test {
 protected:
  EndToEndTest();
  ~EndToEndTest() override;
  // Stops the test when the server is not there to talk to.
  void SetUp() override;

  ProviderContainer& container() { return scope_->container(); }
  NoSQLDb& store() { return LocalStorage::instance().nosql(); }
  // A new start of the application on the same machine: a fresh registry, the same store.
  void restart();
  // The id of a stock line of the signed-in session's branch, asked without any service.
  qint64 firstStockLineId();

 private:
  QTemporaryDir storeDir_;
  std::unique_ptr<ProviderScope> scope_;
};

}  // namespace e2e

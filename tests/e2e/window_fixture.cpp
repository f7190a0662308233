/*
 * Puts the application's router host into a window and drives it by widget name and router
 * location. SetUp stores the host that router() reads, and at() goes through router(), so neither
 * can be used before SetUp has run to its end. Steps that depend on the application catching up
 * poll through waitUntil.
 */
#include "window_fixture.h"

#include "app/modules/networking/apis/http_transport_provider.h"
#include "app/router/app_router_host.h"
#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "configuration/src/environment.h"
#include "platform/router/router.h"
#include "platform/testing/await_task.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace e2e {

void WindowEndToEndTest::SetUp() {
  EndToEndTest::SetUp();
  // A skip or fatal failure in the base SetUp returns only from that function, so it is checked
  // here before a window is built on a half-made setup.
  if (IsSkipped() || HasFatalFailure()) return;
  window_.resize(1200, 800);
  auto* layout = new QVBoxLayout(&window_);
  host_ = new AppRouterHost(container(), &window_);
  layout->addWidget(host_);
  window_.show();
}

platform::Router* WindowEndToEndTest::router() { return host_->router(); }

void WindowEndToEndTest::signInAs(const QString& email) {
  platform::testing::awaitTask(auth()->newLogin(email, server().demoPassword()));
  // A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_TRUE(auth()->state().hasData());
  ASSERT_TRUE(at("/"));
}

ApiProvider WindowEndToEndTest::api() {
  return ApiProvider(AppConfig::instance().baseUrl, container().read(httpTransportProvider), session().branch.id);
}

bool WindowEndToEndTest::at(const QString& location) {
  return waitUntil([&] { return router()->location() == location; });
}

bool WindowEndToEndTest::toastSays(const QString& text) {
  // The label is looked up again at each poll, since it may not exist yet when the wait begins.
  return waitUntil([&] {
    const auto* toast = window_.findChild<QLabel*>(QStringLiteral("ToastText"));
    return toast && toast->text() == text;
  });
}

void WindowEndToEndTest::click(const QString& name) {
  auto* button = visible<QAbstractButton>(name);
  ASSERT_NE(button, nullptr) << name.toStdString();
  QTest::mouseClick(button, Qt::LeftButton);
}

void WindowEndToEndTest::type(const QString& field, const QString& text) {
  auto* input = visible<UITextFormField>(field);
  ASSERT_NE(input, nullptr) << field.toStdString();
  input->lineEdit()->clear();
  QTest::keyClicks(input->lineEdit(), text);
}

}  // namespace e2e

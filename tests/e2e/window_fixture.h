#pragma once
// An end-to-end test driving the whole application in a window: the router host over the test's
// registry, and the few moves a person makes (tap a named button, type into a named field, wait for a
// toast or a location).

#include "app/modules/authentication/service/authentication_notifier.h"
#include "app/modules/networking/apis/api_provider.h"
#include "e2e_fixture.h"

#include <QWidget>

class AppRouterHost;
class QAbstractButton;

namespace platform {
class Router;
}

namespace e2e {

class WindowEndToEndTest : public EndToEndTest {
 protected:
  void SetUp() override;

  std::shared_ptr<AuthenticationNotifier> auth() { return container().read(authenticationServiceProvider); }
  const AuthData& session() { return *auth()->state().dataOrNull(); }
  platform::Router* router();
  // Signs in with the demo password and waits for the dashboard.
  void signInAs(const QString& email);
  // The API as the signed-in session calls it (its branch), for checks made beside the window.
  ApiProvider api();

  // Waits until the router shows `location`; true when it did.
  bool at(const QString& location);
  // Waits for the toast to read `text`; true when it did.
  bool toastSays(const QString& text);
  // The last visible, enabled widget of that type and name, waiting for one; null when none came.
  template <class Widget>
  Widget* visible(const QString& name = {}) {
    Widget* found = nullptr;
    waitUntil([&] {
      for (Widget* w : window_.findChildren<Widget*>(name))
        if (w->isVisible() && w->isEnabled()) found = w;
      return found != nullptr;
    });
    return found;
  }
  // Taps the button of that name; fails the test when there is none.
  void click(const QString& name);
  // Types into the UITextFormField of that name after clearing it.
  void type(const QString& field, const QString& text);

  QWidget window_;
  AppRouterHost* host_ = nullptr;
};

}  // namespace e2e

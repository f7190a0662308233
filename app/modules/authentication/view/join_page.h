#pragma once
// "/login/join": the registration screen, creating the account through the session service. On
// success the session service signs the new account in and the rebuilt navigation shows the
// dashboard; on failure the screen stays with everything typed.
#include <QWidget>

#include <functional>

class ProviderContainer;
class UIJoin;
struct RegisterProps;

class JoinPage : public QWidget {
  Q_OBJECT
 public:
  // `goBack` returns to the sign-in screen.
  JoinPage(ProviderContainer& container, std::function<void()> goBack, QWidget* parent = nullptr);

  UIJoin* screen() const { return screen_; }

 private:
  void create(const RegisterProps& props);

  ProviderContainer& container_;
  std::function<void()> goBack_;
  UIJoin* screen_;
};

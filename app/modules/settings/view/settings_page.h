#pragma once
// "/settings": the signed-in user's profile card and the entries of the settings screen, wired to the
// session, the theme and the pages they open.

#include <QWidget>

#include <functional>

class ProviderContainer;
class UISettingsPage;
struct UISettingsPageInputs;

struct SettingsNavigation {
  std::function<void(const QString&)> push;  // opens a location on top
  std::function<void()> sendFeedback{};      // none while there is nowhere to send it
};

class SettingsPage : public QWidget {
  Q_OBJECT
 public:
  SettingsPage(ProviderContainer& container, SettingsNavigation navigation, QWidget* parent = nullptr);

  UISettingsPage* screen() const { return screen_; }

 private:
  UISettingsPageInputs inputs();

  ProviderContainer& container_;
  SettingsNavigation navigation_;
  UISettingsPage* screen_;
};

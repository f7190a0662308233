#pragma once
// "/settings/edit_profile": the signed-in user's names and phone, saved through the session service.

#include "app/modules/settings/view/edit_account_navigation.h"

#include <QWidget>

class ProviderContainer;
class ScreenStack;
class UIEditProfile;

class EditProfilePage : public QWidget {
  Q_OBJECT
 public:
  EditProfilePage(ProviderContainer& container, EditAccountNavigation navigation, QWidget* parent = nullptr);
  // The screen once there is a session, else null.
  UIEditProfile* screen() const;

 private:
  void refresh();
  void save(const QString& firstName, const QString& lastName, const QString& phone);

  ProviderContainer& container_;
  EditAccountNavigation navigation_;
  ScreenStack* stack_;
  UIEditProfile* screen_ = nullptr;
};

#pragma once
// "/settings/edit_business": the current branch's business (name, address, pharmacode) saved through
// the session service, and its logo: picked from a file, previewed, uploaded and saved.

#include "app/modules/settings/view/pick_picture.h"
#include "app/modules/settings/view/edit_account_navigation.h"

#include <QWidget>

class ADialog;
class ProviderContainer;
class ScreenStack;
class UIEditBusiness;

class EditBusinessPage : public QWidget {
  Q_OBJECT
 public:
  EditBusinessPage(ProviderContainer& container, EditAccountNavigation navigation,
                   PickPicture pickPicture = pickPictureFile, QWidget* parent = nullptr);
  // The screen once there is a session, else null.
  UIEditBusiness* screen() const;

  // Opens the preview of the picture at `filePath` over the window; its "Upload" uploads it for the
  // user `userId` and makes it the business logo. Closes once the logo is saved; on a failure only
  // the loading overlay closes and a toast says why, so the user can try again or close it.
  ADialog* previewImage(const QString& filePath, const QString& userId);

 private:
  void refresh();
  void save(const QString& businessAddress, const QString& businessName, const QString& pharmacode);
  void pickLogo();
  void upload(QWidget* preview, const QString& filePath, const QString& userId);

  ProviderContainer& container_;
  EditAccountNavigation navigation_;
  PickPicture pickPicture_;
  ScreenStack* stack_;
  UIEditBusiness* screen_ = nullptr;
};

#pragma once
// The settings page: the profile card (tap to edit the profile), the business entries for those who
// may manage the business, the theme switch, the receipt paper, the legal pages, feedback, and "Log out".

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class SettingsEntry;

struct UISettingsPageInputs {
  QString email{};
  QString fullName{};
  QString phone{};
  bool showBusinessActions = false;
  std::function<void()> onLogOut{};  // after the user said yes
  std::function<QString()> logOutQuestion{};  // asked instead of the usual one when it gives a text
  std::function<void()> onEditProfile{};
  std::function<void()> onManageStaff{};
  std::function<void()> onEditBusiness{};
  std::function<void()> onTerms{};
  std::function<void()> onPrivacy{};
  std::function<void()> onSwitchTheme{};
  QStringList receiptPapers{};  // the papers to choose from; the entry shows only with some
  QString receiptPaper{};
  std::function<void(const QString&)> onReceiptPaper{};
  std::function<void()> onSendFeedback{};
};

class UISettingsPage : public QWidget {
  Q_OBJECT
 public:
  explicit UISettingsPage(UISettingsPageInputs inputs, QWidget* parent = nullptr);
  void setInputs(UISettingsPageInputs inputs);

  QPushButton* profileCard() const { return profile_; }
  QWidget* businessSection() const { return business_; }
  SettingsEntry* entry(const QString& title) const;
  QPushButton* logOutButton() const { return logOut_; }

 private:
  void askLogOut();
  void askReceiptPaper();

  UISettingsPageInputs inputs_;
  QPushButton* profile_;
  QLabel* name_;
  QLabel* phone_;
  QLabel* email_;
  QWidget* business_;
  QWidget* feedback_;
  SettingsEntry* receiptPaper_;
  QPushButton* logOut_;
};

#pragma once
// The narrow layout's business card: the business type's icon, the business name over the branch name
// with a down arrow (tapping them opens the branch switcher), and at the right end a spinner while the
// summary loads or a red error mark, which fetches again when tapped.
#include "app_ui/src/sreens/dashboard_ui/dashboard_inputs.h"

#include <QPixmap>
#include <QWidget>

class ActivityIndicator;
class QAbstractButton;
class QLabel;
class QToolButton;

class BusinessCard : public QWidget {
  Q_OBJECT
 public:
  BusinessCard(std::function<void()> onNames, std::function<void()> onRetry, QWidget* parent = nullptr);

  void setInputs(const DashboardBusinessInfo& info, bool isLoading, bool isError);

  QString businessName() const;
  QString branchName() const;
  char16_t iconGlyph() const { return glyph_; }
  // The business's logo once it has loaded (it then stands where the type's icon would).
  bool showsLogo() const { return !logo_.isNull(); }
  QAbstractButton* namesButton() const { return names_; }
  bool showsSpinner() const;
  QToolButton* errorMark() const { return error_; }

 private:
  char16_t glyph_ = 0;
  QString businessType_;
  QString logoUrl_;
  QPixmap logo_;
  QLabel* icon_;
  QAbstractButton* names_;
  QLabel* businessName_;
  QLabel* branchName_;
  ActivityIndicator* spinner_;
  QToolButton* error_;
};

// The glyph of the "CustomIcons" font for a business type.
char16_t businessTypeGlyph(const QString& businessType);

#pragma once
// Registration, first step: the three account types as large outlined buttons; pressing one chooses it.
#include "app_ui/src/sreens/auth_ui/join_step_page.h"

#include <QStringList>

class JoinTypeStep : public JoinStepPage {
  Q_OBJECT
 public:
  static const QStringList& accountTypes();  // "PHARMACY", "DISTRIBUTOR", "MANUFACTURER"

  explicit JoinTypeStep(std::function<void(const QString& type)> onChosen, QWidget* parent = nullptr);

  void setWindowSize(QSize size) override;
  QPushButton* typeButton(const QString& type) const;

 private:
  void refreshColours();

  std::vector<QPushButton*> buttons_;
};

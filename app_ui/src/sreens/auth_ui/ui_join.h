#pragma once
// Business registration in four steps (type, contact, business, password) under a stepper that
// goes back but never ahead. What was typed stays while the user moves between the steps.
#include "configuration/src/data_models/authprops_data.h"

#include <QWidget>

#include <functional>
#include <optional>

class JoinBusinessStep;
class JoinContactStep;
class JoinPasswordStep;
class JoinStepDeck;
class JoinStepper;
class JoinTypeStep;
class QLabel;
class QToolButton;

struct UIJoinActions {
  std::function<void()> onBack{};
  std::function<void(const RegisterProps&)> onCreate{};
};

class UIJoin : public QWidget {
  Q_OBJECT
 public:
  static constexpr int stepFadeMs = 300;
  enum Step { typeStep = 0, contactStep = 1, businessStep = 2, passwordStep = 3 };

  explicit UIJoin(UIJoinActions actions, QWidget* parent = nullptr);

  int step() const { return step_; }
  // The stepper's tap: opens `step` when it is not ahead of the current one.
  void tapStep(int step);
  std::optional<QString> accountType() const { return accountType_; }
  QString country() const;
  // The form as typed (nothing trimmed); none until a type is chosen.
  std::optional<RegisterProps> registerProps() const;

  JoinStepper* stepper() const { return stepper_; }
  JoinStepDeck* deck() const { return deck_; }
  QLabel* chosenTypeText() const { return chosenType_; }
  QToolButton* backButton() const { return back_; }
  JoinTypeStep* typeStepPage() const { return type_; }
  JoinContactStep* contactStepPage() const { return contact_; }
  JoinBusinessStep* businessStepPage() const { return business_; }
  JoinPasswordStep* passwordStepPage() const { return password_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showStep(int step);
  void chooseType(const QString& type);
  void create();

  UIJoinActions actions_;
  int step_ = typeStep;
  std::optional<QString> accountType_;
  QToolButton* back_;
  JoinStepper* stepper_;
  QLabel* chosenType_;
  JoinStepDeck* deck_;
  JoinTypeStep* type_;
  JoinContactStep* contact_;
  JoinBusinessStep* business_;
  JoinPasswordStep* password_;
};

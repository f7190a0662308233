/*
 * Runs the registration form as a deck of four pages with a stepper above it. Each page gets a
 * callback that moves the form on: choosing a type opens the contact page, then come business and
 * password, and the last one calls create(). Every move goes through showStep(), which keeps the
 * step number, the stepper and the deck in agreement. The typed values live in the pages
 * themselves and are gathered only when registerProps() is called.
 */
#include "app_ui/src/sreens/auth_ui/ui_join.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/sreens/auth_ui/join_business_step.h"
#include "app_ui/src/sreens/auth_ui/join_contact_step.h"
#include "app_ui/src/sreens/auth_ui/join_password_step.h"
#include "app_ui/src/sreens/auth_ui/join_step_deck.h"
#include "app_ui/src/sreens/auth_ui/join_stepper.h"
#include "app_ui/src/sreens/auth_ui/join_type_step.h"
#include "app_ui/theme/style_selectors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

UIJoin::UIJoin(UIJoinActions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("UIJoin"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleProperty(this, StyleSelectors::surfaceRole, QStringLiteral("page"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(8, 8, 8, 8);
  // This leaves through onBack whatever the step; going back one step is the stepper's job.
  back_ = backIcon([this] { if (actions_.onBack) actions_.onBack(); }, this);
  back_->setObjectName(QStringLiteral("JoinBack"));
  bar->addWidget(back_);
  bar->addStretch(1);
  column->addLayout(bar);

  stepper_ = new JoinStepper([this](int step) { tapStep(step); }, this);
  column->addWidget(stepper_);

  chosenType_ = new QLabel(this);
  chosenType_->setObjectName(QStringLiteral("JoinChosenType"));
  chosenType_->setTextFormat(Qt::PlainText);
  chosenType_->setAlignment(Qt::AlignHCenter);
  chosenType_->setContentsMargins(0, 6, 0, 0);
  // Hidden until chooseType() has a type to show.
  chosenType_->hide();
  column->addWidget(chosenType_);

  deck_ = new JoinStepDeck(stepFadeMs, this);
  type_ = new JoinTypeStep([this](const QString& type) { chooseType(type); });
  contact_ = new JoinContactStep([this] { showStep(businessStep); });
  business_ = new JoinBusinessStep([this] { showStep(passwordStep); });
  password_ = new JoinPasswordStep([this] { create(); });
  // The order must match the Step enum, because showStep() passes the enum value to the deck as
  // the page's position. The casts give the braced list a single element type.
  for (QWidget* step : {static_cast<QWidget*>(type_), static_cast<QWidget*>(contact_),
                        static_cast<QWidget*>(business_), static_cast<QWidget*>(password_)})
    deck_->addStep(step);
  column->addWidget(deck_, 1);
}

QString UIJoin::country() const { return business_->country(); }

void UIJoin::tapStep(int step) {
  // With step 2 open, taps on 0, 1 and 2 go through and a tap on 3 is dropped.
  if (step > step_) return;  // back is allowed; skipping ahead would skip the checks
  showStep(step);
}

void UIJoin::showStep(int step) {
  step_ = step;
  stepper_->setCurrent(step);
  deck_->setCurrent(step);
}

// Going back and picking another type replaces the earlier one and leads to the contact page
// again; fields already filled in are not touched.
void UIJoin::chooseType(const QString& type) {
  accountType_ = type;
  chosenType_->setText(type);
  chosenType_->show();
  showStep(contactStep);
}

// The chosen type is the one value checked here; the other fields are copied as they stand, even
// when empty.
std::optional<RegisterProps> UIJoin::registerProps() const {
  if (!accountType_) return std::nullopt;
  return RegisterProps{
      .firstName = contact_->firstName()->text(),
      .lastName = contact_->lastName()->text(),
      .email = contact_->email()->text(),
      .phone = contact_->phone()->text(),
      .businessName = business_->businessName()->text(),
      .businessAddress = business_->businessAddress()->text(),
      .userType = *accountType_,
      .country = business_->country(),
      .password = password_->password()->text(),
  };
}

void UIJoin::create() {
  const std::optional<RegisterProps> props = registerProps();
  if (!props) return;
  if (actions_.onCreate) actions_.onCreate(*props);
}

void UIJoin::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The pages have different types, so the list names their common base. They receive the size of
  // the whole screen, not that of the deck, which is smaller by the bar and the stepper.
  for (JoinStepPage* page : std::initializer_list<JoinStepPage*>{type_, contact_, business_, password_})
    page->setWindowSize(size());
}

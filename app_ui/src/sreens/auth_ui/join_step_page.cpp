/*
 * Builds the scrolling column that a registration step fills from top to bottom. A subclass adds
 * its widgets in the order they should appear, because each helper appends to the same layout.
 * addGap sizes a blank spacer from the last known window size and records it with its fraction, so
 * that setWindowSize can size it again later. addLabelled and addStepButton put their gaps in
 * through addGap, so those follow the window as well.
 */
#include "app_ui/src/sreens/auth_ui/join_step_page.h"

#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/theme/color_scheme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr QRgb kJoinLabelColour = 0xFF525146;
constexpr int kJoinStepPadding = 20;
constexpr int kJoinStepButtonHeight = 20;

}  // namespace

JoinStepPage::JoinStepPage(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  // Lets the content grow to fill the viewport, which gives stretches in the column some spare
  // height to share.
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(this);
  content->setObjectName(QStringLiteral("JoinStepContent"));
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(kJoinStepPadding, kJoinStepPadding, kJoinStepPadding, kJoinStepPadding);
  column_->setSpacing(0);
  setWidget(content);
}

void JoinStepPage::setWindowSize(QSize size) {
  window_ = size;
  // Rounds to the nearest pixel: a window 800 high gives a label gap of 6 (from 6.4), a field gap
  // of 20 and a button gap of 44.
  for (const Gap& gap : gaps_) gap.spacer->setFixedHeight(static_cast<int>(std::lround(size.height() * gap.fraction)));
}

void JoinStepPage::addGap(double fraction) {
  auto* spacer = new QWidget(widget());
  spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Until setWindowSize has run, window_ is a default QSize with a height of -1, so these small
  // fractions round to 0 and the gap stays closed.
  spacer->setFixedHeight(static_cast<int>(std::lround(window_.height() * fraction)));
  gaps_.push_back({spacer, fraction});
  column_->addWidget(spacer);
}

void JoinStepPage::addLabelled(const QString& text, QWidget* field) {
  if (hasField_) addGap(fieldGap);
  hasField_ = true;
  auto* label = new QLabel(text, widget());
  QFont font = label->font();
  font.setPixelSize(16);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(kJoinLabelColour).name()));
  column_->addWidget(label);
  addGap(labelGap);
  column_->addWidget(field);
}

QPushButton* JoinStepPage::addStepButton(const QString& text, const char* objectName, std::function<void()> onPressed) {
  addGap(buttonGap);
  auto* button = new QPushButton(text, widget());
  button->setObjectName(QLatin1String(objectName));
  button->setCursor(Qt::PointingHandCursor);
  button->setAutoDefault(false);
  button->setMinimumHeight(kJoinStepButtonHeight);
  button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 4px;"
                                       " padding: 10px 16px; font-size: 14px; font-weight: 500; }"
                                       "QPushButton:hover { background: %2; }"
                                       "QPushButton:pressed { background: %3; }")
                            .arg(QColor::fromRgba(AppColors::brand).name(),
                                 QColor::fromRgba(AppColors::brand).lighter(115).name(),
                                 QColor::fromRgba(AppColors::brand).darker(115).name()));
  // An empty callback makes the click do nothing.
  connect(button, &QPushButton::clicked, this, [onPressed = std::move(onPressed)] { if (onPressed) onPressed(); });
  column_->addWidget(button);
  // Takes the height left below the button, so the rows above stay packed at the top. Widgets
  // added after this call land below the stretch.
  column_->addStretch(1);
  return button;
}

UITextFormField* joinTextField(const char* objectName, std::function<std::optional<QString>(const QString&)> validator,
                               QWidget* parent) {
  auto* field = new UITextFormField(
      {
          .type = TextFieldType::text,
          .textInputAction = TextInputAction::done,
          .validator = std::move(validator),
      },
      parent);
  field->setObjectName(QLatin1String(objectName));
  return field;
}

/*
 * Stacks one outlined button for each account type in the middle of the step page and passes the
 * pressed button's type to onChosen. The buttons are created in the order of accountTypes(), which
 * is how typeButton gets from a type to its button. Their width follows the window and their
 * colours follow the theme.
 */
#include "app_ui/src/sreens/auth_ui/join_type_step.h"

#include "app_ui/theme/theme_switcher.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kJoinTypeMinHeight = 50;
constexpr double kJoinTypeWidthDivisor = 1.4;

}  // namespace

const QStringList& JoinTypeStep::accountTypes() {
  static const QStringList types{QStringLiteral("PHARMACY"), QStringLiteral("DISTRIBUTOR"),
                                 QStringLiteral("MANUFACTURER")};
  return types;
}

JoinTypeStep::JoinTypeStep(std::function<void(const QString& type)> onChosen, QWidget* parent) : JoinStepPage(parent) {
  setObjectName(QStringLiteral("JoinTypeStep"));
  // This stretch and the equal one after the loop share the spare height, which centres the
  // buttons vertically.
  column()->addStretch(1);
  for (const QString& type : accountTypes()) {
    if (!buttons_.empty()) column()->addSpacing(8);
    auto* button = new QPushButton(type, widget());
    button->setObjectName(QStringLiteral("JoinType") + type);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setMinimumHeight(kJoinTypeMinHeight);
    // Both captures are copies, so the handler does not depend on the constructor's arguments.
    connect(button, &QPushButton::clicked, this, [onChosen, type] { if (onChosen) onChosen(type); });
    buttons_.push_back(button);
    column()->addWidget(button, 0, Qt::AlignHCenter);
  }
  column()->addStretch(1);
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, [this] { refreshColours(); });
  refreshColours();
}

void JoinTypeStep::setWindowSize(QSize size) {
  JoinStepPage::setWindowSize(size);
  // Rounds up: a window 1000 wide gives 715. It is a minimum, so a label that needs more room can
  // still widen its button.
  const int width = static_cast<int>(std::ceil(size.width() / kJoinTypeWidthDivisor));
  for (QPushButton* button : buttons_) button->setMinimumWidth(width);
}

QPushButton* JoinTypeStep::typeButton(const QString& type) const {
  // The match is exact and case-sensitive. An unknown type gives -1 and returns null before
  // buttons_ is indexed.
  const auto i = accountTypes().indexOf(type);
  return i < 0 ? nullptr : buttons_.at(static_cast<size_t>(i));
}

void JoinTypeStep::refreshColours() {
  const ColorScheme& colors = ThemeSwitcher::instance().current().colors;
  // The outline is the brand's in both themes; the label follows the theme's link colour so it
  // stays readable on the dark page.
  const QColor label = colors.dark ? colors.secondary : colors.primary;
  QColor hover = colors.primary;
  hover.setAlphaF(0.08f);
  // The hover colour is written as #AARRGGBB because the plain name() would drop its alpha; 0.08
  // becomes 14 in hex.
  const QString sheet = QStringLiteral("QPushButton { background: transparent; border: 2px solid %1; border-radius: 8px;"
                                       " color: %2; font-size: 18px; font-weight: 700; padding: 0 16px; }"
                                       "QPushButton:hover { background: %3; }")
                            .arg(QColor::fromRgba(AppColors::brand).name(), label.name(), hover.name(QColor::HexArgb));
  for (QPushButton* button : buttons_) button->setStyleSheet(sheet);
}

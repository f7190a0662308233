/*
 * Lays out four step buttons with dotted joins between them and recolours the row when the current
 * step, the theme or the palette changes. A click passes the step's index to onTapped and leaves
 * the highlight alone; that moves when setCurrent is called. The same index runs through the
 * names, the icons and steps_, so their orders must agree.
 */
#include "app_ui/src/sreens/auth_ui/join_stepper.h"

#include "app_ui/src/sreens/auth_ui/join_step_icons.h"
#include "app_ui/theme/theme_switcher.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

#include <array>

namespace {

// The position here is the step index. The text is both the caption and the end of the object
// name, as in "JoinStepType".
constexpr std::array<const char*, 4> kJoinStepNames = {"Type", "Contact", "Business", "Password"};

// The dotted join between two steps, level with the icons.
class DottedJoin : public QWidget {
 public:
  explicit DottedJoin(QWidget* parent) : QWidget(parent) {
    setMinimumWidth(16);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Read at each paint, so a theme change needs only a repaint here.
    QColor dots = ThemeSwitcher::instance().current().colors.mutedText;
    painter.setPen(Qt::NoPen);
    painter.setBrush(dots);
    // Level with the middle of the icons, which sit at the top of the steps.
    const qreal y = 6 + JoinStepper::iconSize / 2.0;
    // A join 30 wide gets dots at x = 4, 11, 18 and 25. With icons of 26, y is 19; its 6 matches
    // the top padding in the buttons' style sheet, so change both together.
    for (qreal x = 4; x <= width() - 4; x += 7) painter.drawEllipse(QPointF(x, y), 1.5, 1.5);
  }
};

}  // namespace

JoinStepper::JoinStepper(std::function<void(int step)> onTapped, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("JoinStepper"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 0, 12, 0);
  row->setSpacing(4);
  for (int i = 0; i < static_cast<int>(kJoinStepNames.size()); ++i) {
    // Only the joins have a stretch factor, so they take the spare width.
    if (i > 0) row->addWidget(new DottedJoin(this), 1);
    auto* step = new QToolButton(this);
    step->setObjectName(QStringLiteral("JoinStep") + QLatin1String(kJoinStepNames[static_cast<size_t>(i)]));
    step->setText(QLatin1String(kJoinStepNames[static_cast<size_t>(i)]));
    step->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    step->setIconSize(QSize(iconSize, iconSize));
    step->setAutoRaise(true);
    step->setCursor(Qt::PointingHandCursor);
    connect(step, &QToolButton::clicked, this, [onTapped, i] { if (onTapped) onTapped(i); });
    steps_.push_back(step);
    // Top alignment keeps the icons at the height DottedJoin measures from its own top edge.
    row->addWidget(step, 0, Qt::AlignTop);
  }
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, [this] { refreshColours(); });
  refreshColours();
}

void JoinStepper::setCurrent(int step) {
  current_ = step;
  refreshColours();
}

void JoinStepper::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) refreshColours();
}

void JoinStepper::refreshColours() {
  const ColorScheme& colors = ThemeSwitcher::instance().current().colors;
  const QColor highlight = colors.dark ? colors.secondary : colors.primary;
  for (int i = 0; i < static_cast<int>(steps_.size()); ++i) {
    const bool current = i == current_;
    const QColor colour = current ? highlight : colors.mutedText;
    QToolButton* step = steps_[static_cast<size_t>(i)];
    // The colour is painted into the pixmap, so a new colour needs a new icon.
    step->setIcon(QIcon(JoinStepIcons::icon(i, colour, iconSize)));
    step->setProperty("current", current);
    step->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 6px 4px;"
                                       " color: %1; font-size: 13px; font-weight: %2; }")
                            .arg(colour.name(), current ? QStringLiteral("700") : QStringLiteral("400")));
  }
  // Repaints the joins too, which keep no colour of their own.
  update();
}

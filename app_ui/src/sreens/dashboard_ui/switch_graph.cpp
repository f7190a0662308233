/*
 * Builds the period chooser and the bottom sheet that presents it in a full-window dialog.
 * SwitchGraph::show() wraps a GraphTypeSheet in the dialog, and the sheet holds a SwitchGraph with
 * one GraphTypeOption per type. A click runs from the option through the sheet's callback, which
 * closes the dialog with the type and then hands the type to the caller. A press beside the sheet
 * rejects the dialog instead, without reaching that callback.
 */
#include "app_ui/src/sreens/dashboard_ui/switch_graph.h"

#include "app_ui/gen/assets_gen.h"
#include "app_ui/src/shared/image_display/picture_view.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/theme/color_scheme.h"
#include "app_ui/theme/style_selectors.h"
#include "app_ui/theme/theme_switcher.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <any>

namespace {

constexpr int kOptionTextSize = 20;
constexpr int kTitleSize = 24;
constexpr int kPictureHeight = 64;
constexpr int kRadius = 16;

// The dialog's content: the dimmed window with the sheet at the bottom. A press outside the sheet
// dismisses it, as on any other dialog.
class GraphTypeSheet : public QWidget {
 public:
  GraphTypeSheet(QSizeF windowSize, GraphType current, std::function<void(GraphType)> onChosen) {
    setObjectName(QStringLiteral("GraphTypeSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);

    sheet_ = new QWidget(this);
    sheet_->setObjectName(QStringLiteral("GraphTypeSheetBody"));
    // The sizes are taken once from the window size passed in: a window of 400 x 800 gives a sheet
    // 320 wide with int(800 * 0.09) = 72 pixels below it. A later resize of the window does not
    // recompute them.
    sheet_->setFixedWidth(int(windowSize.width() * 0.8));
    auto* body = new QVBoxLayout(sheet_);
    // Leaves a free strip half the picture's height above the tab. The picture starts at the
    // sheet's top, so its upper 32 pixels stand above the tab and its lower 32 cover it.
    body->setContentsMargins(0, kPictureHeight / 2, 0, 0);
    body->setSpacing(0);

    auto* tab = new QWidget(sheet_);
    tab->setObjectName(QStringLiteral("GraphTypeTab"));
    tab->setAttribute(Qt::WA_StyledBackground);
    setStyleProperty(tab, StyleSelectors::surfaceRole, QStringLiteral("card"));
    auto* tabRow = new QVBoxLayout(tab);
    tabRow->setContentsMargins(20, 16, 20, 12);
    auto* title = new QLabel(QStringLiteral("Graph type"), tab);
    title->setObjectName(QStringLiteral("GraphTypeTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(kTitleSize);
    titleFont.setBold(true);
    title->setFont(titleFont);
    tabRow->addWidget(title);
    body->addWidget(tab);

    auto* panel = new SwitchGraph(
        current,
        [this, onChosen](GraphType type) {
          // Close first: the callback may rebuild the page under the dialog.
          closeAdialog(this, type);
          if (onChosen) onChosen(type);
        },
        sheet_);
    // SwitchGraph is a QWidget subclass without a paintEvent() of its own; Qt paints a style sheet
    // background on such a widget only with this attribute set.
    panel->setAttribute(Qt::WA_StyledBackground);
    setStyleProperty(panel, StyleSelectors::surfaceRole, QStringLiteral("card"));
    body->addWidget(panel);

    // The picture overlaps the tab's top edge at its right.
    picture_ = Assets::images::graph.image({.height = kPictureHeight}, sheet_);
    picture_->setObjectName(QStringLiteral("GraphTypePicture"));
    picture_->setFixedSize(kPictureHeight, kPictureHeight);

    column->addWidget(sheet_, 0, Qt::AlignHCenter);
    column->addSpacing(int(windowSize.height() * 0.09));
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    placePicture();
  }
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    // The picture belongs to no layout, so it is placed by hand on showing as well as on each
    // resize.
    placePicture();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 138));
  }
  void mousePressEvent(QMouseEvent* event) override {
    // Both rectangle and position are in this widget's coordinates, since the sheet is its direct
    // child. The strip beside the picture belongs to the sheet's geometry, so a press there does
    // not dismiss.
    if (!sheet_->geometry().contains(event->position().toPoint())) {
      if (auto* dialog = qobject_cast<ADialog*>(parentDialog())) dialog->reject();
    }
    // Accepting the press in either case keeps it from travelling on to the parent widgets.
    event->accept();
  }

 private:
  QWidget* parentDialog() const {
    // The sheet is created without a parent and gets its place in the dialog later, so the dialog
    // is looked up at the time of the press. The walk passes over widgets in between and yields
    // null if no ADialog is found.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
      if (qobject_cast<ADialog*>(w)) return w;
    return nullptr;
  }
  void placePicture() {
    // With a sheet 320 wide the picture lands at x = 320 - 64 - 24 = 232. raise() keeps it above
    // the tab it overlaps.
    picture_->move(sheet_->width() - kPictureHeight - 24, 0);
    picture_->raise();
  }

  QWidget* sheet_;
  PictureView* picture_;
};

}  // namespace

GraphTypeOption::GraphTypeOption(GraphType type, bool current, QWidget* parent)
    : QAbstractButton(parent), type_(type), current_(current) {
  setObjectName(QStringLiteral("GraphTypeOption"));
  setText(graphTypeName(type));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  QFont font = this->font();
  font.setPixelSize(kOptionTextSize);
  font.setBold(current);
  setFont(font);
}

QSize GraphTypeOption::sizeHint() const { return {120, kOptionTextSize + 28}; }

void GraphTypeOption::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(12, 4, -12, -4);
  // The current option's fill takes precedence, so it shows no outline for focus or hover. Its
  // text is white on both themes because the fill is the same on both.
  if (current_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(AppColors::brand));
    painter.drawRoundedRect(box, 10, 10);
  } else if (hasFocus() || underMouse()) {
    painter.setPen(QPen(QColor::fromRgba(isDarkMode() ? AppColors::accent : AppColors::brand), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 10, 10);
  }
  painter.setPen(current_ ? QColor(Qt::white) : (isDarkMode() ? QColor(Qt::white) : QColor(Qt::black)));
  painter.drawText(box, Qt::AlignCenter, text());
}

SwitchGraph::SwitchGraph(GraphType current, std::function<void(GraphType)> onChosen, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("SwitchGraph"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 16);
  column->setSpacing(4);
  for (GraphType type : allGraphTypes) {
    // The mark is fixed when the option is built; a click reports the type but does not move the
    // mark. Clicking the current type reports it too.
    auto* option = new GraphTypeOption(type, type == current, this);
    connect(option, &QAbstractButton::clicked, this, [onChosen, type] {
      if (onChosen) onChosen(type);
    });
    column->addWidget(option);
    options_.push_back(option);
  }
}

ADialog* SwitchGraph::show(QWidget* context, QSizeF size, GraphType current, std::function<void(GraphType)> onChosen) {
  auto* sheet = new GraphTypeSheet(size, current, std::move(onChosen));
  ADialog* dialog = openAdialog(context, sheet, ADialog::Layout::fullWindow);
  if (!dialog) return nullptr;
  // The sheet paints its own dimmed barrier; the dialog's surface stays see-through.
  setStyleProperty(dialog->surface(), StyleSelectors::surfaceRole, QVariant());
  return dialog;
}

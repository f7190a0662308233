#include "app_ui/src/sreens/root_ui/page_frame.h"

#include "app_ui/theme/style_selectors.h"
#include "app_ui/theme/theme_app_colors.h"
#include "app_ui/theme/theme_switcher.h"
#include "configuration/src/context_utils.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

// Painted over the screen: it hides the square corner under the panel's background and draws the
// border, so the screen's own backgrounds need not know about the frame.
class PageFrame::Edge : public QWidget {
 public:
  explicit Edge(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, qOverload<>(&QWidget::update));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const qreal r = PageFrame::cornerRadius;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outside;
    outside.addRect(QRectF(0, 0, r, r));
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, 4 * r, 4 * r), r, r);
    painter.fillPath(outside.subtracted(rounded), ThemeAppColors::desktopBg(isDarkMode()));
    // A 0.1-wide black line covers a tenth of a pixel: drawn as one pixel at a tenth of the opacity.
    painter.setPen(QPen(QColor(0, 0, 0, 26), 1.0));
    painter.setBrush(Qt::NoBrush);
    const QRectF b = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath border;
    border.moveTo(b.left(), b.bottom());
    border.lineTo(b.left(), b.top() + r);
    border.arcTo(QRectF(b.left(), b.top(), 2 * r, 2 * r), 180, -90);
    border.lineTo(b.topRight());
    border.lineTo(b.bottomRight());
    border.closeSubpath();
    painter.drawPath(border);
  }
};

PageFrame::PageFrame(QWidget* screen, QWidget* parent) : QWidget(parent), screen_(screen), edge_(nullptr) {
  setObjectName(QStringLiteral("PageFrame"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleProperty(this, StyleSelectors::surfaceRole, QStringLiteral("page"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (screen_) layout->addWidget(screen_);
  edge_ = new Edge(this);
  edge_->hide();
}

void PageFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  followWindowWidth();
}

void PageFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  followWindowWidth();
}

void PageFrame::followWindowWidth() {
  framed_ = SrceenType::type(window()->width()) == SrceenType::desktop;
  edge_->setGeometry(rect());
  edge_->setVisible(framed_);
  if (framed_) edge_->raise();
}

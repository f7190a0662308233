/*
 * Stacks a picture pager, a shade, a headline, page dots and a button in one widget, each later
 * child drawn over the earlier ones. The pager's fractional page drives the rest: every
 * pageChanged signal updates headline, dots and button label together. The button either scrolls
 * the pager on or, on the last picture, emits continuePressed. Geometry is worked out by hand in
 * placeChildren(), which runs on each resize and on each setNarrow() call.
 */
#include "app_ui/src/sreens/auth_ui/welcome_carousel.h"

#include "app_ui/gen/assets_gen.h"
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/src/sreens/auth_ui/cross_fade_headline.h"
#include "app_ui/src/sreens/auth_ui/expanding_dots_indicator.h"
#include "app_ui/src/sreens/auth_ui/picture_pager.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace {

// Space kept below the indicator, under the button, and at the very bottom.
constexpr int kGapBelowIndicator = 40;
constexpr int kBottomGap = 50;
constexpr int kButtonHeight = 54;
constexpr int kHeadlineArea = 200;
constexpr QMargins kHeadlinePadding{24, 0, 24, 30};

// Darkens the lower half of the pictures so the white headline reads on any of them.
class BottomShade : public QWidget {
 public:
  explicit BottomShade(QWidget* parent) : QWidget(parent) {
    setObjectName("WelcomeShade");
    // The shade covers the lower half of the pager, so without this it would take the mouse input
    // meant for the pictures.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QLinearGradient gradient(0, 0, 0, height());
    const double opacities[] = {0.0, 0.1, 0.4, 0.7, 0.9, 1.0};
    const int last = static_cast<int>(std::size(opacities)) - 1;
    for (int i = 0; i <= last; ++i) {
      QColor black(Qt::black);
      black.setAlphaF(static_cast<float>(opacities[i]));
      // The stops are evenly spaced: with six opacities the steps fall at 0, 0.2, 0.4 and so on to
      // 1. The cast keeps the division from being done in integers.
      gradient.setColorAt(static_cast<double>(i) / last, black);
    }
    QPainter(this).fillRect(rect(), gradient);
  }
};

QStringList welcomePictures() {
  // Registration comes first so that the resource paths can be resolved by the time the pager
  // receives them.
  ensureUiAssetsRegistered();
  return {Assets::images::splashOne.resourcePath(), Assets::images::splashTwo.resourcePath(),
          Assets::images::splashThree.resourcePath()};
}

}  // namespace

QStringList WelcomeCarousel::headlines() {
  return {QStringLiteral("Welcome To Selvarinex"), QStringLiteral("Manage Your Pharmaceutical Business Easily"),
          QStringLiteral("Bringing you closer to better health")};
}

WelcomeCarousel::WelcomeCarousel(QWidget* parent)
    : QWidget(parent),
      pager_(new PicturePager(welcomePictures(), this)),
      shade_(new BottomShade(this)),
      headline_(new CrossFadeHeadline(this)),
      indicator_(new ExpandingDotsIndicator(3, this)),
      next_(new BigBtn(QStringLiteral("Next"), [this] { onNextPressed(); }, QSize(200, kButtonHeight), false, this)) {
  setObjectName("WelcomeCarousel");
  headline_->setPadding(kHeadlinePadding);
  headline_->setText(headlines().front());
  next_->setObjectName("WelcomeNextButton");
  next_->hide();
  connect(pager_, &PicturePager::pageChanged, this, &WelcomeCarousel::onPageChanged);
}

double WelcomeCarousel::currentPage() const { return pager_->page(); }

void WelcomeCarousel::setNarrow(bool narrow) {
  narrow_ = narrow;
  next_->setVisible(narrow);
  // The button takes its own height out of the stack, so a change of layout moves the dots and
  // headline even when the widget keeps its size and gets no resize event.
  placeChildren();
}

void WelcomeCarousel::onPageChanged(double page) {
  const auto titles = headlines();
  // Halfway through a scroll the nearer picture's headline takes over: page 0.4 gives 0, page 0.5
  // gives 1. The clamp keeps a page outside the range from indexing past the titles.
  const int nearest = std::clamp(static_cast<int>(std::lround(page)), 0, static_cast<int>(titles.size()) - 1);
  headline_->setText(titles[nearest]);
  indicator_->setPosition(page);
  next_->setText(page > 1.4 ? QStringLiteral("Continue") : QStringLiteral("Next"));
  next_->update();
}

void WelcomeCarousel::onNextPressed() {
  const double page = pager_->page();
  if (page >= 2.0) {
    emit continuePressed();
    return;
  }
  // Adding one and truncating goes to the next whole page even from mid-scroll: both 1.0 and 1.3
  // lead to page 2.
  pager_->animateToPage(static_cast<int>(std::trunc(page + 1.0)), scrollMs, QEasingCurve::Linear);
}

void WelcomeCarousel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChildren();
}

void WelcomeCarousel::placeChildren() {
  const int w = width();
  const int h = height();
  pager_->setGeometry(rect());
  // Starting at h - h / 2 keeps the shade flush with the bottom edge for odd heights: 801 gives a
  // start of 401 and a height of 400.
  shade_->setGeometry(0, h - h / 2, w, h / 2);

  // Stacked from the bottom up: gap, button (narrow only), gap, indicator, headline.
  int bottom = h - kBottomGap;
  if (narrow_) {
    const int buttonWidth = static_cast<int>(std::lround(w * 0.8));
    next_->setFixedSize(buttonWidth, kButtonHeight);
    next_->move((w - buttonWidth) / 2, bottom - kButtonHeight);
    bottom -= kButtonHeight;
  }
  // In a narrow widget 800 high, the button spans 696 to 750 and the dots end at 656; in the wide
  // layout they end at 710.
  bottom -= kGapBelowIndicator;
  const QSize dots = indicator_->sizeHint();
  indicator_->setGeometry((w - dots.width()) / 2, bottom - dots.height(), dots.width(), dots.height());
  bottom -= dots.height();

  // The headline sits at the bottom of its 200-high area; a long one on a narrow window grows
  // upward instead of being cut off.
  headline_->setGeometry(0, 0, w, std::max(bottom, 0));
  // The headline already has its full width here, so its text height is asked for at the width it
  // will be shown with.
  const int top = bottom - std::max(kHeadlineArea, headline_->textHeight());
  headline_->setGeometry(0, top, w, bottom - top);
}

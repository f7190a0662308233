/*
 * Stacks one GalleryPicture per address and turns between them. Swipes, arrow buttons and arrow
 * keys all ask goToPage for the page beside the current one; it limits the number, resets the zoom
 * of the page being left and refreshes the arrows. The back button closes the dialog that holds
 * the gallery. Positions are set by hand on each resize, because the buttons lie over the pictures
 * instead of sharing a layout with them.
 */
#include "app_ui/src/sreens/buy_ui/image_gallery.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/buy_ui/gallery_picture.h"

#include <QKeyEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace {
constexpr int kGalleryArrowSize = 44;

QToolButton* galleryArrow(const QString& name, Qt::ArrowType direction, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setArrowType(direction);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setFixedSize(kGalleryArrowSize, kGalleryArrowSize);
  return button;
}
}  // namespace

ADialog* ImageGallery::show(QWidget* context, const QStringList& urls, const QString& url) {
  // indexOf gives -1 for an address that is not in the list, and max turns that into page 0.
  const int start = std::max<qsizetype>(0, urls.indexOf(url));
  auto* gallery = new ImageGallery(urls, int(start));
  ADialog* dialog = openAdialog(context, gallery, ADialog::Layout::fullWindow);
  // Key presses go to the focused widget, so without this the arrow keys might not reach
  // keyPressEvent after opening.
  gallery->setFocus();
  return dialog;
}

ImageGallery::ImageGallery(const QStringList& urls, int start, QWidget* parent)
    : QWidget(parent), pages_(new QStackedWidget(this)) {
  setObjectName(QStringLiteral("ImageGallery"));
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  for (const QString& address : urls) {
    auto* picture = new GalleryPicture(QUrl(address), pages_);
    connect(picture, &GalleryPicture::swiped, this, [this](int direction) { goToPage(currentPage() + direction); });
    pages_->addWidget(picture);
  }
  // The bar is transparent: the pictures extend behind it, below their own top margin.
  back_ = backIcon([this] { closeAdialog(this); }, this);
  back_->setObjectName(QStringLiteral("GalleryBack"));
  previous_ = galleryArrow(QStringLiteral("GalleryPrevious"), Qt::LeftArrow, this);
  next_ = galleryArrow(QStringLiteral("GalleryNext"), Qt::RightArrow, this);
  connect(previous_, &QToolButton::clicked, this, [this] { goToPage(currentPage() - 1); });
  connect(next_, &QToolButton::clicked, this, [this] { goToPage(currentPage() + 1); });
  goToPage(start);
}

int ImageGallery::currentPage() const { return pages_->currentIndex(); }
int ImageGallery::pageCount() const { return pages_->count(); }

// With three pages, a swipe on from page 2 asks for 3 and is clamped back to 2; as the target is
// then the current page, its zoom is kept. The early return matters because std::clamp needs its
// lower bound not to exceed the upper, and an empty gallery would give 0 and -1.
void ImageGallery::goToPage(int page) {
  if (pages_->count() == 0) return;
  const int target = std::clamp(page, 0, pages_->count() - 1);
  if (auto* leaving = qobject_cast<GalleryPicture*>(pages_->currentWidget()); leaving && target != currentPage())
    leaving->resetZoom();
  pages_->setCurrentIndex(target);
  updateArrows();
}

void ImageGallery::updateArrows() {
  previous_->setVisible(currentPage() > 0);
  next_->setVisible(currentPage() + 1 < pageCount());
}

void ImageGallery::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
      goToPage(currentPage() - 1);
      return;
    case Qt::Key_Right:
      goToPage(currentPage() + 1);
      return;
    default:
      // The base class ignores other keys, which lets them travel up to the dialog, Escape among
      // them.
      QWidget::keyPressEvent(event);
  }
}

void ImageGallery::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeArrows();
}

void ImageGallery::placeArrows() {
  pages_->setGeometry(rect());
  back_->move(8, 8 + (56 - back_->sizeHint().height()) / 2);
  back_->raise();
  // Centres the arrows on the picture area, not on the whole widget: at a height of 672 this gives
  // 72 + (672 - 72 - 44) / 2 = 350.
  const int y = GalleryPicture::kTopMargin + (height() - GalleryPicture::kTopMargin - kGalleryArrowSize) / 2;
  previous_->move(8, y);
  next_->move(width() - 8 - kGalleryArrowSize, y);
  previous_->raise();
  next_->raise();
}

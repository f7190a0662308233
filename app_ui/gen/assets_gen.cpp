/*
 * Turns the compiled-in asset paths into pixmaps and ready-sized widgets. Resources are registered
 * before an asset is opened, and the widget makers call applySizing last, because it needs the
 * natural size of the loaded content. Raster pictures are shared through the application-wide
 * pixmap cache, while SVG pixmaps are rendered anew on each call.
 */
#include "app_ui/gen/assets_gen.h"

#include "app_ui/src/shared/image_display/picture_view.h"
#include "platform/lottie_player.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerUiAssetResources() { Q_INIT_RESOURCE(app_ui_assets); }

void ensureUiAssetsRegistered() {
  // The resource object sits in a static library; without this call the linker may drop it.
  static const bool registered = (registerUiAssetResources(), true);
  (void)registered;
}

namespace {

// Fixes the widget's size from the sizing and the content's natural size.
void applySizing(QWidget* widget, const AssetSizing& sizing, QSize natural) {
  // With neither side given, the widget's size is left as it is.
  if (sizing.width && sizing.height) {
    widget->setFixedSize(*sizing.width, *sizing.height);
  } else if (sizing.width) {
    // The height follows the natural proportions, rounded down: width 100 for a 300 x 200 picture
    // gives 100 * 200 / 300 = 66. Content without a natural width gets a square, which also avoids
    // dividing by zero.
    const int h = natural.width() > 0 ? *sizing.width * natural.height() / natural.width() : *sizing.width;
    widget->setFixedSize(*sizing.width, h);
  } else if (sizing.height) {
    const int w = natural.height() > 0 ? *sizing.height * natural.width() / natural.height() : *sizing.height;
    widget->setFixedSize(w, *sizing.height);
  }
}

}  // namespace

QPixmap AssetGenImage::pixmap() const {
  ensureUiAssetsRegistered();
  QPixmap pixmap;
  if (!QPixmapCache::find(resourcePath(), &pixmap)) {
    // Read as what its name says: asked to guess, Qt loads every picture-format plugin first.
    QImageReader reader(resourcePath(), QFileInfo(resourcePath()).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    pixmap = QPixmap::fromImage(reader.read());
    // The cache may drop entries when it is full, so a later call can decode the file again. A
    // picture that cannot be read comes back as a null pixmap.
    QPixmapCache::insert(resourcePath(), pixmap);
  }
  return pixmap;
}

PictureView* AssetGenImage::image(const AssetSizing& sizing, QWidget* parent) const {
  auto* view = new PictureView(parent, sizing.fit);
  view->setObjectName(path());
  view->setPixmap(pixmap());
  applySizing(view, sizing, view->naturalSize());
  return view;
}

platform::LottiePlayer* LottieGenImage::lottie(const AssetSizing& sizing, QWidget* parent) const {
  ensureUiAssetsRegistered();
  auto animation = platform::LottieAnimation::fromFile(resourcePath());
  auto* player = new platform::LottiePlayer(animation, parent, sizing.fit);
  player->setObjectName(path());
  // When no animation was loaded, the player is still made and sized as if the content were 100 x
  // 100, so a width of 50 alone gives 50 x 50.
  applySizing(player, sizing, animation ? animation->size() : QSize(100, 100));
  return player;
}

PictureView* SvgGenImage::svg(const AssetSizing& sizing, QWidget* parent) const {
  ensureUiAssetsRegistered();
  auto* view = new PictureView(parent, sizing.fit);
  view->setObjectName(path());
  view->setSvg(resourcePath());
  applySizing(view, sizing, view->naturalSize());
  return view;
}

QPixmap SvgGenImage::pixmap(QSize size, qreal devicePixelRatio) const {
  ensureUiAssetsRegistered();
  QSvgRenderer renderer(resourcePath());
  QPixmap pixmap(size * devicePixelRatio);
  pixmap.fill(Qt::transparent);
  if (!renderer.isValid()) return pixmap;
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The largest size with the drawing's own proportions that fits: a 200 x 100 drawing on 48 x 48
  // pixels becomes 48 x 24 and is centred 12 pixels down.
  const QSizeF fitted = QSizeF(renderer.defaultSize()).scaled(QSizeF(pixmap.size()), Qt::KeepAspectRatio);
  renderer.render(&painter, QRectF(QPointF((pixmap.width() - fitted.width()) / 2, (pixmap.height() - fitted.height()) / 2), fitted));
  painter.end();
  // Set after painting, so that the arithmetic above is in device pixels: a size of 24 x 24 at
  // ratio 2 is drawn on 48 x 48.
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

// This list is separate from the constants in the header: an asset added only there is missed by
// checks that go through this one.
std::vector<QString> Assets::allPaths() {
  using namespace Assets;
  return {
      lottie::heartwave.path(),       lottie::emptyMedicine.path(),  lottie::rocket.path(),
      images::nameLogo.path(),        images::splashOne.path(),      images::splashTwo.path(),
      images::splashThree.path(),     images::dashboardBlob1.path(), images::dashboardBlob2.path(),
      images::dashboardBlob3.path(),  images::graph.path(),          images::products.path(),
      images::pos.path(),             images::posPlaceholder.path(), images::halfMeds.path(),
      images::hotAirBalloon.path(),
  };
}

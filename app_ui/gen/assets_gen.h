#pragma once
// Typed accessors for the asset files compiled into the interface package.
#include <QPixmap>
#include <QString>
#include <optional>
#include <vector>

class QWidget;
class PictureView;
namespace platform {
class LottiePlayer;
}

// Registers the compiled-in assets; every accessor calls it, so callers rarely need to.
void ensureUiAssetsRegistered();

// How an asset widget is sized: a fixed width and/or height (one alone keeps the aspect ratio),
// and how the content fits the box.
struct AssetSizing {
  std::optional<int> width{};
  std::optional<int> height{};
  Qt::AspectRatioMode fit = Qt::KeepAspectRatio;
};

class AssetGenImage {
 public:
  constexpr explicit AssetGenImage(const char* path) : path_(path) {}
  QString path() const { return QString::fromLatin1(path_); }
  QString resourcePath() const { return QStringLiteral(":/") + path(); }
  QPixmap pixmap() const;  // full resolution, shared through the pixmap cache
  PictureView* image(const AssetSizing& sizing = {}, QWidget* parent = nullptr) const;

 private:
  const char* path_;
};

class LottieGenImage {
 public:
  constexpr explicit LottieGenImage(const char* path) : path_(path) {}
  QString path() const { return QString::fromLatin1(path_); }
  QString resourcePath() const { return QStringLiteral(":/") + path(); }
  platform::LottiePlayer* lottie(const AssetSizing& sizing = {}, QWidget* parent = nullptr) const;

 private:
  const char* path_;
};

class SvgGenImage {
 public:
  constexpr explicit SvgGenImage(const char* path) : path_(path) {}
  QString path() const { return QString::fromLatin1(path_); }
  QString resourcePath() const { return QStringLiteral(":/") + path(); }
  PictureView* svg(const AssetSizing& sizing = {}, QWidget* parent = nullptr) const;
  QPixmap pixmap(QSize size, qreal devicePixelRatio = 1.0) const;  // rendered at that logical size

 private:
  const char* path_;
};

namespace Assets {
namespace lottie {
inline constexpr LottieGenImage heartwave{"assets/lottie/heartwave.json"};
inline constexpr LottieGenImage emptyMedicine{"assets/lottie/empty_medicine.json"};
inline constexpr LottieGenImage rocket{"assets/lottie/rocket.json"};
}  // namespace lottie

namespace images {
inline constexpr AssetGenImage nameLogo{"assets/images/name_logo.png"};
inline constexpr AssetGenImage splashOne{"assets/images/splash_one.jpg"};
inline constexpr AssetGenImage splashTwo{"assets/images/splash_two.jpg"};
inline constexpr AssetGenImage splashThree{"assets/images/splash_three.jpeg"};
inline constexpr AssetGenImage dashboardBlob1{"assets/images/dashboard_blob_1.png"};
inline constexpr AssetGenImage dashboardBlob2{"assets/images/dashboard_blob_2.png"};
inline constexpr AssetGenImage dashboardBlob3{"assets/images/dashboard_blob_3.png"};
inline constexpr AssetGenImage graph{"assets/images/graph.png"};
inline constexpr AssetGenImage products{"assets/images/products.png"};
inline constexpr AssetGenImage pos{"assets/images/pos.png"};
inline constexpr AssetGenImage posPlaceholder{"assets/images/pos_placeholder.png"};
inline constexpr AssetGenImage halfMeds{"assets/images/half_meds.png"};
inline constexpr SvgGenImage hotAirBalloon{"assets/images/hot-air-balloon.svg"};
}  // namespace images

// Every asset path above, for checks that the package is complete.
std::vector<QString> allPaths();
}  // namespace Assets

#include "platform/lottie_animation.h"

#include <QFile>
#include <QHash>
#include <rlottie.h>

#include <algorithm>
#include <cmath>

namespace platform {

LottieAnimation::LottieAnimation(std::unique_ptr<rlottie::Animation> animation) : animation_(std::move(animation)) {}

LottieAnimation::~LottieAnimation() = default;

std::shared_ptr<LottieAnimation> LottieAnimation::fromData(const QByteArray& json, const QString& cacheKey) {
  // The library's own cache would keep every key alive for the process; our callers share loads themselves.
  auto animation = rlottie::Animation::loadFromData(json.toStdString(), cacheKey.toStdString(), "", false);
  if (!animation || animation->totalFrame() == 0) return nullptr;
  return std::shared_ptr<LottieAnimation>(new LottieAnimation(std::move(animation)));
}

std::shared_ptr<LottieAnimation> LottieAnimation::fromFile(const QString& path) {
  // Weak references: an animation lives while some player shows it, and is loaded once meanwhile.
  static QHash<QString, std::weak_ptr<LottieAnimation>> loaded;
  if (auto existing = loaded.value(path).lock()) return existing;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  auto animation = fromData(file.readAll(), path);
  if (animation) loaded.insert(path, animation);
  return animation;
}

double LottieAnimation::frameRate() const { return animation_->frameRate(); }

int LottieAnimation::frameCount() const { return static_cast<int>(animation_->totalFrame()); }

QSize LottieAnimation::size() const {
  size_t width = 0;
  size_t height = 0;
  animation_->size(width, height);
  return QSize(static_cast<int>(width), static_cast<int>(height));
}

int LottieAnimation::durationMs() const {
  // One loop shows every frame for one frame period (the library's own duration stops at the last frame).
  const double rate = frameRate() > 0 ? frameRate() : 30.0;
  return static_cast<int>(std::lround(frameCount() * 1000.0 / rate));
}

int LottieAnimation::frameAtMs(qint64 elapsedMs) const {
  const double rate = frameRate() > 0 ? frameRate() : 30.0;
  const auto frame = static_cast<qint64>(std::floor(static_cast<double>(elapsedMs) * rate / 1000.0));
  return static_cast<int>(frame % std::max(1, frameCount()));
}

QImage LottieAnimation::renderFrame(int frame, QSize size) const {
  if (size.isEmpty()) return {};
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  rlottie::Surface surface(reinterpret_cast<uint32_t*>(image.bits()), static_cast<size_t>(size.width()),
                           static_cast<size_t>(size.height()), static_cast<size_t>(image.bytesPerLine()));
  const int last = std::max(0, frameCount() - 1);
  animation_->renderSync(static_cast<size_t>(std::clamp(frame, 0, last)), surface, false);
  return image;
}

}  // namespace platform

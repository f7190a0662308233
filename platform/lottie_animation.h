#pragma once
// A vector animation loaded once and rendered frame by frame into images.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

namespace rlottie {
class Animation;
}

namespace platform {

class LottieAnimation {
 public:
  // Loads an animation file (Qt resource paths such as ":/..." work too); null when unreadable or invalid.
  // Loads are shared: asking twice for the same path gives the same animation.
  static std::shared_ptr<LottieAnimation> fromFile(const QString& path);
  // Loads an animation from its JSON text; `cacheKey` names it for the library's own cache.
  static std::shared_ptr<LottieAnimation> fromData(const QByteArray& json, const QString& cacheKey);

  ~LottieAnimation();
  LottieAnimation(const LottieAnimation&) = delete;
  LottieAnimation& operator=(const LottieAnimation&) = delete;

  double frameRate() const;
  int frameCount() const;
  QSize size() const;  // the animation's own canvas size
  int durationMs() const;  // one loop
  int frameAtMs(qint64 elapsedMs) const;  // frame to show after `elapsedMs` of looping playback

  // Renders one frame stretched to exactly `size` (callers pick the aspect-ratio policy).
  QImage renderFrame(int frame, QSize size) const;

 private:
  explicit LottieAnimation(std::unique_ptr<rlottie::Animation> animation);
  std::unique_ptr<rlottie::Animation> animation_;
};

}  // namespace platform

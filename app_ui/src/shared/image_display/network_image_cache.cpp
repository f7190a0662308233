/*
 * Serves pictures by address from memory, and otherwise downloads them with one request shared by
 * everyone who asks while it runs. load() either answers at once or queues a waiter under the
 * address; the finished handler decodes the reply, fills the memory cache and then answers the
 * whole queue. The network manager is made on first need unless one was set before.
 */
#include "app_ui/src/shared/image_display/network_image_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>

namespace {
// Counted in KiB, the unit load() uses for the cost of each entry, so this is 64 MiB of pixels.
constexpr int kMemoryBudgetKb = 64 * 1024;
}

NetworkImageCache& NetworkImageCache::instance() {
  static NetworkImageCache cache;
  return cache;
}

NetworkImageCache::NetworkImageCache() : memory_(kMemoryBudgetKb) {}

void NetworkImageCache::setNetworkAccessManager(QNetworkAccessManager* manager) { manager_ = manager; }

QNetworkAccessManager* NetworkImageCache::manager() {
  if (!manager_) {
    auto* own = new QNetworkAccessManager(this);
    auto* disk = new QNetworkDiskCache(own);
    disk->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/images");
    own->setCache(disk);
    manager_ = own;
  }
  return manager_;
}

void NetworkImageCache::load(const QUrl& url, QObject* receiver, std::function<void(const QPixmap&)> done,
                             std::function<void(qint64, qint64)> progress) {
  const QString key = url.toString();
  if (auto* cached = memory_.object(key)) {
    done(*cached);
    return;
  }
  // Read before the line below creates the entry; otherwise the first caller would look like a
  // follower and no request would start.
  const bool inFlight = waiting_.contains(key);
  waiting_[key].append(Waiter{receiver, std::move(done), std::move(progress)});
  if (inFlight) return;

  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = manager()->get(request);
  connect(reply, &QNetworkReply::downloadProgress, this, [this, key](qint64 received, qint64 total) {
    for (const auto& waiter : waiting_.value(key))
      if (waiter.receiver && waiter.progress) waiter.progress(received, total <= 0 ? -1 : total);
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, key] {
    reply->deleteLater();
    QPixmap pixmap;
    if (reply->error() == QNetworkReply::NoError) pixmap.loadFromData(reply->readAll());
    if (!pixmap.isNull()) {
      // Four bytes per pixel: 1080×1350 costs 5695. The minimum of 1 keeps tiny pictures from
      // counting as free.
      const qsizetype kb = qMax<qsizetype>(1, static_cast<qsizetype>(pixmap.width()) * pixmap.height() * 4 / 1024);
      memory_.insert(key, new QPixmap(pixmap), kb);
    }
    // Taken out before the callbacks run, so one that asks for the same address again after a
    // failure starts a new request.
    const auto waiters = waiting_.take(key);
    for (const auto& waiter : waiters)
      if (waiter.receiver) waiter.done(pixmap);
  });
}

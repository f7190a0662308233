#pragma once
// Loads pictures by address once: kept in memory, and on disk through the network cache.
#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;

class NetworkImageCache : public QObject {
  Q_OBJECT
 public:
  static NetworkImageCache& instance();

  // Calls `done` with the picture (null when it could not be loaded), at once when it is in memory.
  // Nothing is called once `receiver` is gone. `progress`, when given, follows the download (bytes
  // received and the total, -1 while the total is unknown).
  void load(const QUrl& url, QObject* receiver, std::function<void(const QPixmap&)> done,
            std::function<void(qint64 received, qint64 total)> progress = {});
  bool contains(const QUrl& url) const { return memory_.contains(url.toString()); }

  // For tests and for sharing the application's manager; the cache does not own it.
  void setNetworkAccessManager(QNetworkAccessManager* manager);

 private:
  NetworkImageCache();
  QNetworkAccessManager* manager();

  struct Waiter {
    QPointer<QObject> receiver;
    std::function<void(const QPixmap&)> done;
    std::function<void(qint64, qint64)> progress;
  };
  QCache<QString, QPixmap> memory_;
  QHash<QString, QList<Waiter>> waiting_;
  QPointer<QNetworkAccessManager> manager_;
};

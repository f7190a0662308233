/*
 * Runs picture views against a small HTTP server on loopback and checks that two views asking for
 * one address cause a single request, that a later view is filled from memory, and that a failed
 * load leaves a view empty. The cache is one shared instance, so each test lends it a network
 * manager from its own stack and sets the pointer back to null before that manager is destroyed.
 * The server counts its answers in a public field, which the assertions compare.
 */
#include "app_ui/src/shared/image_display/network_image_cache.h"
#include "app_ui/src/shared/image_display/preview_network_images.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Answers every request on loopback with the same small PNG, counting them.
class PictureServer : public QTcpServer {
 public:
  PictureServer() {
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QBuffer buffer(&png_);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (auto* socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          if (!socket->readAll().contains("\r\n\r\n")) return;
          ++requests;
          // The no-store header keeps HTTP caching out of the result, so a picture shown without a
          // second request must come from the memory cache.
          socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nCache-Control: no-store\r\nContent-Length: " +
                        QByteArray::number(png_.size()) + "\r\n\r\n" + png_);
        });
      }
    });
    // No port is given, so the system picks a free one; url() reads it back and is only useful
    // after this call.
    listen(QHostAddress::LocalHost);
  }
  QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path); }
  int requests = 0;

 private:
  QByteArray png_;
};

}  // namespace

TEST(NetworkImageCache, LoadsAPictureOnceAndServesItFromMemory) {
  PictureServer server;
  QNetworkAccessManager manager;
  NetworkImageCache::instance().setNetworkAccessManager(&manager);

  NetworkPictureView first(QUrl(server.url("/logo.png")));
  NetworkPictureView second(QUrl(server.url("/logo.png")));  // asked while the first is in flight
  // Server and client share this thread, so the wait has to run the event loop for either of them
  // to make progress.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !first.isLoading() && !second.isLoading(); }, 5000));
  EXPECT_EQ(first.naturalSize(), QSize(8, 6));
  EXPECT_EQ(second.naturalSize(), QSize(8, 6));
  EXPECT_EQ(server.requests, 1);

  NetworkPictureView again(QUrl(server.url("/logo.png")));
  EXPECT_FALSE(again.isLoading());  // straight from memory
  EXPECT_EQ(server.requests, 1);
  NetworkImageCache::instance().setNetworkAccessManager(nullptr);
}

TEST(NetworkImageCache, AnUnreachablePictureLeavesTheViewEmpty) {
  QNetworkAccessManager manager;
  NetworkImageCache::instance().setNetworkAccessManager(&manager);
  // Relies on nothing listening on port 9 of this machine, so that the load ends in an error.
  NetworkPictureView view(QUrl("http://127.0.0.1:9/missing.png"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !view.isLoading(); }, 5000));
  EXPECT_FALSE(view.hasPicture());
  NetworkImageCache::instance().setNetworkAccessManager(nullptr);
}

#pragma once
// A picture from the network, and the full-window preview of one.
#include "app_ui/src/shared/image_display/picture_view.h"

#include <QUrl>

class ADialog;

// Shows the picture at an address once loaded (through the shared cache); empty until then
// or when it cannot be loaded.
class NetworkPictureView : public PictureView {
  Q_OBJECT
 public:
  explicit NetworkPictureView(const QUrl& url, QWidget* parent = nullptr, Qt::AspectRatioMode fit = Qt::KeepAspectRatio);
  QUrl url() const { return url_; }
  bool isLoading() const { return loading_; }

 signals:
  void loaded(bool ok);

 private:
  QUrl url_;
  bool loading_ = true;
};

// Opens a dialog covering the window: the picture in the middle, a close button at the top left.
ADialog* previewNetworkImages(QWidget* context, const QString& url);

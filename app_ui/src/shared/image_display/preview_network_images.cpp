/*
 * Builds a picture widget that fills itself from the shared image cache, and a full-window dialog
 * around one. The widget starts its load while it is constructed and reports the outcome through
 * loaded(); the dialog puts a close button over the picture and hands the content to
 * openAdialog().
 */
#include "app_ui/src/shared/image_display/preview_network_images.h"

#include "app_ui/gen/ui_icons.h"
#include "app_ui/src/shared/image_display/network_image_cache.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"

#include <QGridLayout>
#include <QToolButton>

NetworkPictureView::NetworkPictureView(const QUrl& url, QWidget* parent, Qt::AspectRatioMode fit)
    : PictureView(parent, fit), url_(url) {
  setObjectName("NetworkPicture");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // A picture already in memory arrives inside this call, before a caller can connect to loaded();
  // isLoading() tells whether the signal is still to come.
  NetworkImageCache::instance().load(url, this, [this](const QPixmap& pixmap) {
    loading_ = false;
    if (!pixmap.isNull()) setPixmap(pixmap);
    emit loaded(!pixmap.isNull());
  });
}

ADialog* previewNetworkImages(QWidget* context, const QString& url) {
  auto* content = new QWidget;
  content->setObjectName("ImagePreview");
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(8, 8, 8, 8);
  auto* picture = new NetworkPictureView(QUrl(url), content);
  grid->addWidget(picture, 0, 0);
  auto* close = new QToolButton(content);
  close->setObjectName("ImagePreviewClose");
  close->setAutoRaise(true);
  close->setCursor(Qt::PointingHandCursor);
  close->setIconSize(QSize(24, 24));
  close->setFixedSize(40, 40);
  close->setIcon(QIcon(UiIcons::close(content->palette().color(QPalette::WindowText), 24)));
  QObject::connect(close, &QToolButton::clicked, close, [close] { closeAdialog(close); });
  // Shares the picture's grid cell, so it floats over the corner; being created later, it stacks
  // above the picture.
  grid->addWidget(close, 0, 0, Qt::AlignTop | Qt::AlignLeft);
  return openAdialog(context, content, ADialog::Layout::fullWindow);
}

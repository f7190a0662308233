/*
 * Shows a picked image file with a way to close it and a way to accept it. The close button ends
 * the surrounding dialog directly through closeAdialog(), while Upload just emits uploadPressed()
 * and leaves both the upload and the closing to whoever listens.
 */
#include "app_ui/src/sreens/settings_ui/logo_preview.h"

#include "app_ui/gen/ui_icons.h"
#include "app_ui/src/shared/image_display/picture_view.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/theme/color_scheme.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

LogoPreview::LogoPreview(const QString& filePath, QWidget* parent) : QWidget(parent) {
  setObjectName("LogoPreview");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 16);

  close_ = new QToolButton(this);
  close_->setObjectName("LogoPreviewClose");
  close_->setAutoRaise(true);
  close_->setCursor(Qt::PointingHandCursor);
  close_->setIconSize(QSize(24, 24));
  close_->setFixedSize(40, 40);
  close_->setIcon(QIcon(UiIcons::close(palette().color(QPalette::WindowText), 24)));
  connect(close_, &QToolButton::clicked, this, [this] { closeAdialog(this); });
  column->addWidget(close_, 0, Qt::AlignLeft);

  // The spacers and the picture share spare height as 1 : 4 : 1, so 600 spare pixels split into
  // 100, 400 and 100.
  column->addStretch(1);
  picture_ = new PictureView(this);
  picture_->setObjectName("LogoPreviewPicture");
  // The file is read once, here; later changes to it do not reach the preview.
  picture_->setPixmap(QPixmap(filePath));
  picture_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  column->addWidget(picture_, 4);
  column->addStretch(1);

  upload_ = new QPushButton(QStringLiteral("Upload"), this);
  upload_->setObjectName("LogoUploadButton");
  upload_->setCursor(Qt::PointingHandCursor);
  // Keeps Enter from triggering an upload through a dialog's automatic default button.
  upload_->setAutoDefault(false);
  upload_->setMinimumHeight(uploadButtonHeight);
  // The selector matches the object name set above, so the two must change together.
  upload_->setStyleSheet(QStringLiteral("QPushButton#LogoUploadButton { background: %1; color: white; border: none;"
                                        " border-radius: 4px; padding: 0 20px; }")
                             .arg(QColor::fromRgba(AppColors::brand).name()));
  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(20, 0, 20, 0);
  bottom->addWidget(upload_);
  column->addLayout(bottom);
  connect(upload_, &QPushButton::clicked, this, &LogoPreview::uploadPressed);
}

#pragma once
// The preview of a picked logo, covering the window: a close button at the top left, the picture
// from the local file in the middle, and "Upload" across the bottom.

#include <QWidget>

class PictureView;
class QPushButton;
class QToolButton;

class LogoPreview : public QWidget {
  Q_OBJECT
 public:
  // The button keeps the toolkit's minimum height: 20 cannot hold its label.
  static constexpr int uploadButtonHeight = 36;

  explicit LogoPreview(const QString& filePath, QWidget* parent = nullptr);

  PictureView* picture() const { return picture_; }
  QToolButton* closeButton() const { return close_; }
  QPushButton* uploadButton() const { return upload_; }

 signals:
  void uploadPressed();

 private:
  PictureView* picture_;
  QToolButton* close_;
  QPushButton* upload_;
};

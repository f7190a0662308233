#pragma once
// "Business logo" of the business form. With a logo: the picture (from the network, cached), 80
// high and left-aligned, which opens the full-window preview when tapped, and an add-photo button on
// the right; an error icon stands in for a picture that cannot be loaded. Without one: a thin-bordered
// box holding the add-photo icon. Both add-photo ways run the pick action.

#include <QWidget>

#include <functional>

class NetworkPictureView;
class QLabel;
class QToolButton;

class BusinessLogoArea : public QWidget {
  Q_OBJECT
 public:
  static constexpr int logoHeight = 80;
  static constexpr int emptyBoxHeight = 50;

  explicit BusinessLogoArea(std::function<void()> onPick, QWidget* parent = nullptr);

  void setOnPick(std::function<void()> onPick) { onPick_ = std::move(onPick); }
  // Shows the logo at `address`, or the empty box when it is empty. The same address keeps what is shown.
  void setLogo(const QString& address);
  QString logo() const { return address_; }

  // The shown picture (null without a logo), its stand-in when it failed, and the two pick buttons.
  NetworkPictureView* picture() const { return picture_; }
  QLabel* errorIcon() const { return error_; }
  QToolButton* addPhotoButton() const { return addPhoto_; }
  QToolButton* emptyBox() const { return emptyBox_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void restyle();
  void fitPicture();

  std::function<void()> onPick_;
  QString address_;
  QWidget* logoRow_;
  NetworkPictureView* picture_ = nullptr;
  QLabel* error_;
  QToolButton* addPhoto_;
  QToolButton* emptyBox_;
};

#pragma once
// The welcome carousel: three pictures under a dark gradient, the headline of the current
// picture, its page indicator and, in the narrow layout, the "Next"/"Continue" button.
#include <QStringList>
#include <QWidget>

class BigBtn;
class CrossFadeHeadline;
class ExpandingDotsIndicator;
class PicturePager;

class WelcomeCarousel : public QWidget {
  Q_OBJECT
 public:
  static constexpr int scrollMs = 300;  // "Next" moves one page in this time, linearly

  explicit WelcomeCarousel(QWidget* parent = nullptr);

  static QStringList headlines();

  // The narrow layout shows the button that leads on to the sign-in section.
  void setNarrow(bool narrow);
  bool isNarrow() const { return narrow_; }

  double currentPage() const;
  PicturePager* pager() const { return pager_; }
  CrossFadeHeadline* headline() const { return headline_; }
  ExpandingDotsIndicator* indicator() const { return indicator_; }
  BigBtn* nextButton() const { return next_; }

 signals:
  // "Continue" was pressed on the last picture.
  void continuePressed();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void onPageChanged(double page);
  void onNextPressed();
  void placeChildren();

  PicturePager* pager_;
  QWidget* shade_;
  CrossFadeHeadline* headline_;
  ExpandingDotsIndicator* indicator_;
  BigBtn* next_;
  bool narrow_ = false;
};

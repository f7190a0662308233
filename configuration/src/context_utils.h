#pragma once
// Layout shortcuts: narrow ("mobile") below 599 logical pixels of window width, wide ("desktop") from
// 599 on. Kept free of widgets; the interface layer builds a SelvarinexContext from its window.

#include <QSizeF>

class SrceenType {
 public:
  enum Value { mobile, desktop };
  // desktop at a width of 599 or more, and for a width that is not a number.
  static Value type(double width);
  static Value type(const QSizeF& size) { return type(size.width()); }
};

// What a screen asks of its surroundings: the window size and whether the dark theme is on.
class SelvarinexContext {
 public:
  SelvarinexContext(const QSizeF& windowSize, bool darkMode) : size_(windowSize), dark_(darkMode) {}

  QSizeF sz() const { return size_; }
  double width() const { return size_.width(); }
  double height() const { return size_.height(); }
  bool isdarkmode() const { return dark_; }
  SrceenType::Value screenType() const { return SrceenType::type(size_); }
  bool isDesktop() const { return screenType() == SrceenType::desktop; }

 private:
  QSizeF size_;
  bool dark_;
};

#pragma once
// Pieces the three password reset screens share: their texts, the logo column's gaps (fractions of
// the window height) and the scrolling page they sit on.
#include <QColor>
#include <QFont>
#include <QScrollArea>
#include <QString>

#include <vector>

class QLabel;
class QVBoxLayout;

namespace reset_screens {

// "SourceSansPro" when the machine has it, else the application's font, at `pixelSize`.
QFont sourceSansFont(int pixelSize, QFont::Weight weight = QFont::Normal);
// The quiet colour of the subtitles (0xFF525146), lightened in the dark theme where it would not read.
QColor subtitleColour(bool dark);
QLabel* text(const QString& content, const char* objectName, const QFont& font);

// Blank spacers whose heights follow the window height.
class HeightGaps {
 public:
  // A spacer of `fraction` of the window height less `less` pixels (never negative).
  QWidget* add(double fraction, int less = 0);
  void apply(int windowHeight) const;

 private:
  struct Gap {
    QWidget* spacer;
    double fraction;
    int less;
  };
  std::vector<Gap> gaps_;
};

// A frameless, vertically scrolling area whose content column is at least as high as the viewport,
// so stretches in it ("free space" around a button) share whatever height is left.
QScrollArea* scrollingPage(QWidget* parent, const char* objectName, QVBoxLayout** column);

}  // namespace reset_screens

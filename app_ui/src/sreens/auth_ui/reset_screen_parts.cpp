/*
 * Makes the fonts, labels, spacers and transparent scrolling page from which the password reset
 * screens are put together. Labels and spacers are created without a parent, so the caller must
 * place them in a widget's layout to give them an owner. A spacer has no set height until
 * HeightGaps::apply runs, so apply must follow the last add and each change of the window height.
 */
#include "app_ui/src/sreens/auth_ui/reset_screen_parts.h"

#include "app_ui/theme/theme_app_colors.h"

#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace reset_screens {

QFont sourceSansFont(int pixelSize, QFont::Weight weight) {
  QFont font;
  // Looked up once, at the first call; the answer then holds for the rest of the run.
  static const bool installed = QFontDatabase::hasFamily(QStringLiteral("SourceSansPro"));
  if (installed) font.setFamily(QStringLiteral("SourceSansPro"));
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

QColor subtitleColour(bool dark) { return dark ? ThemeAppColors::greytext(true) : QColor::fromRgba(0xFF525146); }

QLabel* text(const QString& content, const char* objectName, const QFont& font) {
  auto* label = new QLabel(content);
  label->setObjectName(QString::fromLatin1(objectName));
  // Shows characters such as < as they are, not as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFont(font);
  return label;
}

QWidget* HeightGaps::add(double fraction, int less) {
  auto* spacer = new QWidget;
  spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Only a pointer is kept, so the spacer must still exist whenever apply is called.
  gaps_.push_back({spacer, fraction, less});
  return spacer;
}

void HeightGaps::apply(int windowHeight) const {
  // With a fraction of 0.1 and 20 less, a window of 600 gives 40, while one of 150 gives 15 - 20
  // and so 0.
  for (const Gap& gap : gaps_)
    gap.spacer->setFixedHeight(std::max(0, int(std::lround(windowHeight * gap.fraction)) - gap.less));
}

QScrollArea* scrollingPage(QWidget* parent, const char* objectName, QVBoxLayout** column) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QString::fromLatin1(objectName));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  content->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("Content"));
  content->setAutoFillBackground(false);
  *column = new QVBoxLayout(content);
  (*column)->setContentsMargins(0, 0, 0, 0);
  (*column)->setSpacing(0);
  // The layout has to be in place before this call, which also hands the content to the scroll
  // area.
  scroll->setWidget(content);
  scroll->setStyleSheet(QStringLiteral("QScrollArea#%1, QWidget#%1Content { background: transparent; }")
                            .arg(QString::fromLatin1(objectName)));
  return scroll;
}

}  // namespace reset_screens

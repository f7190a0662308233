/*
 * Builds two centred placeholders, an animation alone and an animation above a text. Each function
 * returns a new widget owned by `parent`, or by the caller when that is null, and everything
 * inside it is deleted along with it.
 */
#include "app_ui/src/shared/placeholder/loading_screen.h"

#include "app_ui/gen/assets_gen.h"
#include "app_ui/theme/color_scheme.h"
#include "app_ui/theme/style_selectors.h"
#include "platform/lottie_player.h"

#include <QLabel>
#include <QVBoxLayout>

QWidget* loadingScreen(bool material, QWidget* parent) {
  auto* screen = new QWidget(parent);
  screen->setObjectName("LoadingScreen");
  if (material) setStyleProperty(screen, StyleSelectors::surfaceRole, "page");
  auto* layout = new QVBoxLayout(screen);
  layout->addWidget(Assets::lottie::heartwave.lottie({.width = 100, .height = 100}, screen), 0, Qt::AlignCenter);
  return screen;
}

QWidget* emptyBox(const QString& text, std::optional<QColor> textColor, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName("EmptyBox");
  auto* outer = new QVBoxLayout(box);
  // This stretch and its twin after the column share the spare height equally, which keeps the
  // column in the middle.
  outer->addStretch();
  auto* column = new QVBoxLayout;
  column->setSpacing(16);
  column->addWidget(Assets::lottie::emptyMedicine.lottie({}, box), 0, Qt::AlignHCenter);
  auto* label = new QLabel(text, box);
  label->setObjectName("EmptyBoxText");
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  QPalette palette = label->palette();
  // WindowText is the palette role a QLabel paints its text with; without a `textColor` the brand
  // colour goes in.
  palette.setColor(QPalette::WindowText, textColor.value_or(QColor::fromRgba(AppColors::brand)));
  label->setPalette(palette);
  column->addWidget(label, 0, Qt::AlignHCenter);
  outer->addLayout(column);
  outer->addStretch();
  return box;
}

/*
 * Lays the page out as one vertical column whose stretches share the spare height between logo,
 * rocket, texts, button and support contacts. The constructor builds the widgets once from the
 * inputs, while the rocket's height and the button's size come from the page itself: followSize
 * runs at the end of construction and again after each resize. A click on the button goes straight
 * to the onUpdate callback, so what an update does is decided by the owner of the page.
 */
#include "app_ui/src/sreens/update_screen/ui_update_page.h"

#include "app_ui/gen/assets_gen.h"
#include "app_ui/src/shared/image_display/picture_view.h"
#include "app_ui/src/shared/inputs/big_btn.h"
#include "app_ui/theme/style_selectors.h"
#include "platform/lottie_player.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

QLabel* pageText(const QString& text, const char* name, int pixelSize, QFont::Weight weight, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  label->setFont(font);
  return label;
}

}  // namespace

UIUpdatePage::UIUpdatePage(UIUpdatePageInputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("UIUpdatePage"));
  setStyleProperty(this, StyleSelectors::surfaceRole, QStringLiteral("page"));
  setAttribute(Qt::WA_StyledBackground, true);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);  // a desktop window has no system insets
  column->setSpacing(0);
  // The rocket and the button are sized from the window: they must not hold the window at a size.
  column->setSizeConstraint(QLayout::SetNoConstraint);
  column->addStretch(1);

  auto* logoRow = new QHBoxLayout();
  logoRow->setContentsMargins(50, 0, 50, 0);
  PictureView* logo = Assets::images::nameLogo.image({.width = logoWidth}, this);
  logo->setObjectName(QStringLiteral("UpdateLogo"));
  logoRow->addWidget(logo, 0, Qt::AlignHCenter);
  column->addLayout(logoRow);
  column->addStretch(1);

  rocket_ = Assets::lottie::rocket.lottie({}, this);
  rocket_->setObjectName(QStringLiteral("UpdateRocket"));
  column->addWidget(rocket_);
  column->addStretch(1);

  auto* headline = pageText(QStringLiteral("A NEW VERSION IS OUT"), "UpdateHeadline", 16, QFont::Bold, this);
  column->addWidget(headline, 0, Qt::AlignHCenter);
  auto* message = pageText(QStringLiteral("We are constantly improving our platform\nto give you the best services."),
                           "UpdateMessage", 15, QFont::Normal, this);
  // The layout alignment below centres the label only as a block; this centres its two lines,
  // which differ in length, against each other.
  message->setAlignment(Qt::AlignHCenter);
  column->addWidget(message, 0, Qt::AlignHCenter);
  column->addStretch(1);

  // The callback is looked up in inputs_ at click time. An empty std::function is skipped because
  // calling one throws std::bad_function_call.
  update_ = new BigBtn(QStringLiteral("Update"), [this] {
    if (inputs_.onUpdate) inputs_.onUpdate();
  });
  update_->setParent(this);
  update_->setObjectName(QStringLiteral("UpdateButton"));
  column->addWidget(update_, 0, Qt::AlignHCenter);
  column->addStretch(1);

  auto* support = new QWidget(this);
  support->setObjectName(QStringLiteral("UpdateSupport"));
  auto* supportColumn = new QVBoxLayout(support);
  supportColumn->setContentsMargins(16, 0, 0, 16);
  supportColumn->setSpacing(0);  // line height 1
  supportColumn->addWidget(pageText(QStringLiteral("Support"), "UpdateSupportTitle", 14, QFont::Bold, support));
  supportColumn->addWidget(pageText(inputs_.supportEmail, "UpdateSupportEmail", 14, QFont::Normal, support));
  supportColumn->addWidget(pageText(inputs_.supportPhone, "UpdateSupportPhone", 14, QFont::Normal, support));
  column->addWidget(support, 0, Qt::AlignLeft);

  // Must come after rocket_ and update_ are created, as followSize uses both without a null check.
  followSize();
}

void UIUpdatePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  followSize();
}

// Rounds to whole pixels: a page 900 wide and 660 high gives a button 500 wide (900 / 1.8) and a
// rocket 200 high (660 / 3.3). The button's height stays at buttonHeight whatever the window size.
void UIUpdatePage::followSize() {
  rocket_->setFixedHeight(static_cast<int>(std::lround(height() / rocketHeightDivisor)));
  update_->setFixedSize(static_cast<int>(std::lround(width() / buttonWidthDivisor)), buttonHeight);
}

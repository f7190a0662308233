/*
 * Lays out the navigation shell and switches it between a wide and a narrow form. Both navigation
 * widgets exist from the start and get the same destinations, location and callback, so the hidden
 * one is up to date when a resize reveals it. followWidth alone decides which parts are visible;
 * it runs once at the end of the constructor and again on each resize.
 */
#include "app_ui/src/sreens/root_ui/ui_root_app.h"

#include "app_ui/gen/assets_gen.h"
#include "app_ui/src/shared/image_display/picture_view.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/root_ui/bottom_navigation_bar.h"
#include "app_ui/src/sreens/root_ui/business_box.h"
#include "app_ui/src/sreens/root_ui/destination_panel.h"
#include "app_ui/src/sreens/root_ui/failure_bar.h"
#include "app_ui/theme/style_selectors.h"
#include "configuration/src/context_utils.h"
#include "configuration/src/roles_utils.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kHeaderHeight = 80;
constexpr int kHeaderPadding = 16;
}  // namespace

// A null `child` is replaced by an empty widget, so child_ can be used without a check.
// `onDestination` is copied into both the panel and the bottom bar.
UIRootApp::UIRootApp(QWidget* child, std::function<void(const QString& page)> onDestination,
                     std::function<QWidget*()> switchBranchContent, QWidget* parent)
    : QWidget(parent), child_(child ? child : new QWidget), switchBranchContent_(std::move(switchBranchContent)) {
  setObjectName(QStringLiteral("UIRootApp"));
  setAttribute(Qt::WA_StyledBackground);

  // A desktop window has no system inset above its content, so no top gap is needed.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  header_ = new QWidget(this);
  header_->setObjectName(QStringLiteral("RootHeader"));
  header_->setFixedHeight(kHeaderHeight);
  auto* headerRow = new QHBoxLayout(header_);
  headerRow->setContentsMargins(kHeaderPadding, kHeaderPadding, kHeaderPadding, kHeaderPadding);
  headerRow->setSpacing(0);
  // The height left inside the header's padding: 80 - 2 * 16 = 48, which makes the logo 192 by 48.
  const int logoHeight = kHeaderHeight - 2 * kHeaderPadding;
  logo_ = Assets::images::nameLogo.image({.height = logoHeight}, header_);
  logo_->setObjectName(QStringLiteral("RootLogo"));
  logo_->setFixedSize(logoHeight * 4, logoHeight);  // the logo is four times as wide as high
  headerRow->addWidget(logo_);
  headerRow->addSpacing(30);
  headerRow->addStretch(1);
  businessBox_ = new BusinessBox(header_);
  businessBox_->setMaximumHeight(kHeaderHeight - 2 * kHeaderPadding);
  headerRow->addWidget(businessBox_, 0, Qt::AlignVCenter);
  connect(businessBox_, &QAbstractButton::clicked, this, &UIRootApp::openSwitchBranch);
  column->addWidget(header_);
  // Under the header on a wide window, at the top on a narrow one.
  failureBar_ = new FailureBar(this);
  column->addWidget(failureBar_);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  panel_ = new DestinationPanel(onDestination, this);
  body->addWidget(panel_);
  // Makes the shell the owner of the screen, which is then deleted along with it.
  child_->setParent(this);
  body->addWidget(child_, 1);
  column->addLayout(body, 1);

  bottomBar_ = new BottomNavigationBar(onDestination, this);
  column->addWidget(bottomBar_);

  // Needs all the widgets above, since it shows or hides the header, the panel and the bottom bar.
  followWidth();
}

// The business type and the roles give the destination names, and destinationsNamed turns these
// into entries, dropping names the catalogue lacks.
void UIRootApp::setInputs(const QStringList& roles, const QString& location, const RootBusinessNames& names) {
  const auto destinations = destinationsNamed(getDesktopDestinations(names.businessType, roles));
  panel_->setDestinations(destinations);
  panel_->setLocation(location);
  bottomBar_->setDestinations(destinations);
  bottomBar_->setLocation(location);
  businessBox_->setNames(names.businessName, names.branchName);
  businessBox_->setLogoUrl(names.logoUrl);
}

void UIRootApp::setFailure(const QString& text, std::function<void()> onRetry) {
  failureBar_->setFailure(text, std::move(onRetry));
}

void UIRootApp::openSwitchBranch() {
  // Without a factory, or when it returns null, no dialog opens.
  if (!switchBranchContent_) return;
  QWidget* content = switchBranchContent_();
  if (!content) return;
  // Not awaited: the dialog goes away by itself, with the switcher inside it.
  openAdialog(this, content);
}

void UIRootApp::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  followWidth();
}

void UIRootApp::followWidth() {
  const bool wide = SrceenType::type(width()) == SrceenType::desktop;
  // Must stay ahead of the early return, because the panel's width also changes while the layout
  // stays wide: 26 % of 900 is 234, while 26 % of 1000 is 260 and is capped at 250.
  if (wide) panel_->fitWindowWidth(width());
  // Skips the visibility and style work while the form is unchanged. laidOut_ forces the first
  // pass, which a wide start would otherwise skip because wide_ begins as true.
  if (laidOut_ && wide == wide_) return;
  laidOut_ = true;
  wide_ = wide;
  header_->setVisible(wide);
  panel_->setVisible(wide);
  bottomBar_->setVisible(!wide);
  setStyleProperty(this, StyleSelectors::surfaceRole, wide ? QStringLiteral("desktop") : QStringLiteral("page"));
}

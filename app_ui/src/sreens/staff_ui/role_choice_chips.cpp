/*
 * Shows a role catalogue as checkable buttons and keeps the list of chosen roles beside it. The
 * list in chosen_ decides, not the buttons: a click changes the list through the rule, then
 * showChosen sets every chip from it again. Replacing the catalogue rebuilds the chips and leaves
 * the list alone.
 */
#include "app_ui/src/sreens/staff_ui/role_choice_chips.h"

#include "app_ui/src/shared/lists/flow_layout.h"
#include "app_ui/theme/theme_switcher.h"

#include <QPushButton>

RoleChoiceRule RoleChoiceRule::thisVeryRole() { return {holdsRole, withRole, withoutRole}; }

RoleChoiceRule RoleChoiceRule::sameId() { return {holdsRoleWithId, withRole, withoutRolesNamed}; }

namespace {

// The given alpha replaces the colour's own, so a tint such as 0.08 comes out the same for a
// colour that was already translucent.
QString chipCss(QColor color, double alpha = 1.0) {
  color.setAlphaF(float(alpha));
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alphaF());
}

QString roleChipStyle(const ColorScheme& colors) {
  const QColor accent = colors.dark ? colors.secondary : colors.primary;
  return QStringLiteral(
             "QPushButton { background: transparent; border: 1px solid %1; border-radius: 16px; padding: 6px 14px;"
             " color: %2; }"
             "QPushButton:hover { background: %3; }"
             "QPushButton:checked { background: %4; border-color: %5; color: %6; font-weight: 600; }"
             "QPushButton:focus { border-width: 2px; }")
      .arg(chipCss(colors.mutedText), chipCss(colors.onSurface), chipCss(accent, 0.08), chipCss(accent, colors.dark ? 0.3 : 0.16),
           chipCss(accent), chipCss(colors.dark ? colors.onSurface : colors.primary));
}

}  // namespace

RoleChoiceChips::RoleChoiceChips(RoleChoiceRule rule, QWidget* parent) : QWidget(parent), rule_(std::move(rule)) {
  setObjectName(QStringLiteral("StaffRoleChips"));
  (new FlowLayout(this))->setLineSpacing(8);
  restyle();
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, [this] { restyle(); });
}

void RoleChoiceChips::setCatalogue(const RoleList& catalogue) {
  // Deleting a chip also takes it out of the layout and out of this widget's children.
  for (QPushButton* chip : chips_) delete chip;
  chips_.clear();
  catalogue_ = catalogue;
  for (qsizetype i = 0; i < catalogue_.size(); ++i) {
    const Json role = catalogue_[i];
    QString name;
    try {
      name = roleName(role);
    } catch (const JsonTypeError&) {
      // The null keeps chips_ in step with the catalogue: if the second of three roles is skipped,
      // the third is still at index 2 and named "StaffRoleChip2".
      chips_.push_back(nullptr);  // nothing to show it by
      continue;
    }
    auto* chip = new QPushButton(name, this);
    chip->setObjectName(QStringLiteral("StaffRoleChip%1").arg(i));
    chip->setCheckable(true);
    chip->setAutoDefault(false);
    chip->setCursor(Qt::PointingHandCursor);
    // Connected to clicked and not to toggled: setChecked in showChosen emits toggled too, which
    // would call toggle again. The role is captured as a copy, independent of catalogue_.
    connect(chip, &QPushButton::clicked, this, [this, role](bool on) { toggle(role, on); });
    layout()->addWidget(chip);
    chips_.push_back(chip);
  }
  showChosen();
}

void RoleChoiceChips::setChosen(RoleList chosen) {
  chosen_ = std::move(chosen);
  showChosen();
}

QPushButton* RoleChoiceChips::chip(int index) const {
  return index >= 0 && std::size_t(index) < chips_.size() ? chips_[std::size_t(index)] : nullptr;
}

// One click can change several chips. Under sameId, unchoosing one of two roles with the same
// "name" removes both from the list, and showChosen then unticks both.
void RoleChoiceChips::toggle(const Json& role, bool on) {
  chosen_ = on ? rule_.choose(chosen_, role) : rule_.unchoose(chosen_, role);
  showChosen();
  emit chosenChanged();
}

void RoleChoiceChips::showChosen() {
  for (qsizetype i = 0; i < catalogue_.size(); ++i)
    if (QPushButton* chip = chips_[std::size_t(i)]) chip->setChecked(rule_.isChosen(chosen_, catalogue_[i]));
}

// Set on the container, so chips made later take the style without another call.
void RoleChoiceChips::restyle() { setStyleSheet(roleChipStyle(ThemeSwitcher::instance().current().colors)); }

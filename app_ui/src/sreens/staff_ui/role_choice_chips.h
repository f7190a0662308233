#pragma once
// One checkable chip per catalogue role, labelled with its "name"; the chips wrap as the width runs
// out. What counts as chosen, and what choosing and unchoosing do to the chosen list, is the owner's
// rule: the add screen keeps the very catalogue objects, the edit screen starts from the member's own
// copies, which match the catalogue by "id" and are removed by "name".
#include "configuration/src/staff/staff_role.h"

#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;

struct RoleChoiceRule {
  std::function<bool(const RoleList& chosen, const Json& role)> isChosen;
  std::function<RoleList(RoleList chosen, const Json& role)> choose;
  std::function<RoleList(RoleList chosen, const Json& role)> unchoose;

  // Chosen while the list holds this very role; choosing adds it, unchoosing removes it.
  static RoleChoiceRule thisVeryRole();
  // Chosen while the list holds a role with the same "id"; choosing adds the catalogue role,
  // unchoosing removes every role with the same "name".
  static RoleChoiceRule sameId();
};

class RoleChoiceChips : public QWidget {
  Q_OBJECT
 public:
  explicit RoleChoiceChips(RoleChoiceRule rule, QWidget* parent = nullptr);

  // New chips for the catalogue; what was chosen stays. A role whose "name" is not a text has no chip.
  void setCatalogue(const RoleList& catalogue);
  void setChosen(RoleList chosen);
  // In the order chosen.
  const RoleList& chosen() const { return chosen_; }

  // The chip of the catalogue's role at `index` (object name "StaffRoleChip" + index); null when that
  // role has no chip.
  QPushButton* chip(int index) const;

 signals:
  void chosenChanged();

 private:
  void toggle(const Json& role, bool on);
  void showChosen();
  void restyle();

  RoleChoiceRule rule_;
  RoleList catalogue_;
  RoleList chosen_;
  std::vector<QPushButton*> chips_;  // by catalogue index, null where skipped
};

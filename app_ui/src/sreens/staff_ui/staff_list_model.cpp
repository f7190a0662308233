/*
 * Serves staff_ as a flat list: setStaff swaps the list in, and data builds a row's text on
 * request, so no text is cached.
 */
#include "app_ui/src/sreens/staff_ui/staff_list_model.h"

#include "app_ui/src/sreens/staff_ui/staff_texts.h"

void StaffListModel::setStaff(QList<Staff> staff) {
  // Tells an unchanged list by its shared storage, without comparing members: a copy of the held
  // list returns here, one built anew resets.
  if (staff.isSharedWith(staff_) && staff.size() == staff_.size()) return;
  beginResetModel();
  staff_ = std::move(staff);
  endResetModel();
}

int StaffListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(staff_.size()); }

QVariant StaffListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= staff_.size()) return {};
  const Staff& member = staff_[index.row()];
  switch (role) {
    case NameRole:
      return staffFullName(member);
    case TypeRole:
      return member.staffType + QStringLiteral(" STAFF");
    case IdRole:
      return member.id;
    default:
      return {};
  }
}

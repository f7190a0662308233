#pragma once
// The business's staff as one list model: a row's texts are made when it is painted.

#include "app_ui/src/shared/lists/two_line_row.h"
#include "configuration/src/staff/staff_data.h"

#include <QAbstractListModel>
#include <QList>

class StaffListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    NameRole = Qt::DisplayRole,  // first name, " ", last name
    TypeRole = TwoLineRow::kSubtitleRole,  // the staff type and " STAFF" (" STAFF" alone without a type)
    IdRole,                       // the member's id
  };

  using QAbstractListModel::QAbstractListModel;

  // Resets only when the list changed, so the view keeps its scroll position through a refresh that
  // brought nothing new.
  void setStaff(QList<Staff> staff);
  const QList<Staff>& staff() const { return staff_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QList<Staff> staff_;
};

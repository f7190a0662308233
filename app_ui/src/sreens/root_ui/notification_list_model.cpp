/*
 * Holds a flat list of notification lines and serves them to a view by role, replacing the whole
 * list at once.
 */
#include "app_ui/src/sreens/root_ui/notification_list_model.h"

#include "app_ui/src/shared/lists/two_line_row.h"

void NotificationListModel::setLines(std::vector<NotificationLine> lines) {
  // The swap has to stay between the two reset calls, so that attached views drop their old
  // indexes and read everything again.
  beginResetModel();
  lines_ = std::move(lines);
  endResetModel();
}

int NotificationListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(lines_.size()); }

QVariant NotificationListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const NotificationLine& line = lines_[std::size_t(index.row())];
  if (role == Qt::DisplayRole) return line.action;
  if (role == TwoLineRow::kSubtitleRole || role == Qt::ToolTipRole) return line.message;
  return {};
}

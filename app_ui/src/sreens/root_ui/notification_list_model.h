#pragma once
// The business's messages as one list model: the title over the text, read or not alike.

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

struct NotificationLine {
  QString action;   // the title
  QString message;  // the text
};

class NotificationListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  void setLines(std::vector<NotificationLine> lines);

  int rowCount(const QModelIndex& parent = {}) const override;
  // Qt::DisplayRole the title, TwoLineRow::kSubtitleRole and Qt::ToolTipRole the text.
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<NotificationLine> lines_;
};

#pragma once
// The full-window search page: a back button, the query field and the matching tiles. The owner
// filters on every keystroke (suggestions) and on submit (results); both show the same list.

#include <QWidget>

#include <functional>

class QAbstractListModel;
class QLineEdit;
class QListView;

class SearchFrame : public QWidget {
  Q_OBJECT
 public:
  // `filter` gets the query whenever it changes; `onPick` gets the tapped row.
  SearchFrame(QAbstractListModel* model, std::function<void(const QString&)> filter,
              std::function<void(int row)> onPick, QWidget* parent = nullptr);

  QLineEdit* queryField() const { return query_; }
  QListView* results() const { return view_; }

 private:
  QLineEdit* query_;
  QListView* view_;
};

/*
 * Lays out a search page around a model and two callbacks supplied by its creator. Typed text goes
 * to `filter`, which changes the model's rows, and the view follows the model; a tapped row number
 * goes to `onPick`.
 */
#include "app_ui/src/sreens/stock_ui/search_frame.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

SearchFrame::SearchFrame(QAbstractListModel* model, std::function<void(const QString&)> filter,
                         std::function<void(int row)> onPick, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("SearchFrame"));
  // The view doesn't take ownership of its model, so the page does.
  model->setParent(this);
  auto* column = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  bar->addWidget(backIcon([this] { closeAdialog(this); }, this));
  query_ = new QLineEdit(this);
  query_->setObjectName(QStringLiteral("SearchQuery"));
  query_->setPlaceholderText(QStringLiteral("Search"));
  query_->setClearButtonEnabled(true);
  bar->addWidget(query_, 1);
  column->addLayout(bar);
  view_ = tileListView(model, false, std::move(onPick), this);
  view_->setObjectName(QStringLiteral("SearchResults"));
  column->addWidget(view_, 1);
  connect(query_, &QLineEdit::textChanged, this, [filter](const QString& text) { filter(text); });
  connect(query_, &QLineEdit::returnPressed, this, [this, filter] { filter(query_->text()); });
  // Runs inside the base constructor, so `filter` must not touch members of a derived class.
  filter(QString());
  query_->setFocus();
}

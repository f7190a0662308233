#pragma once
// A distributor's catalogue as a list model: one row per product and a painting delegate, so a catalogue
// of 100,000 products costs no widgets. The same model feeds the product search.

#include "app_ui/src/shared/lists/row_filter.h"
#include "configuration/src/data_models/buy_data_model.h"

#include <QAbstractListModel>
#include <QList>
#include <QPixmap>
#include <QStyledItemDelegate>

class DistributorProductsModel : public QAbstractListModel {
  Q_OBJECT
 public:
  // The catalogue rows, or the search results (name with the strength, the brand below, as the stock
  // tiles paint them).
  enum class Shown { catalogue, search };
  enum Role {
    TitleRole = Qt::DisplayRole,
    SubtitleRole = Qt::UserRole + 100,  // brand, "  •  ", the price
    OutOfStockRole,                     // bool: nothing left to order
    ProductIdRole,
  };

  explicit DistributorProductsModel(Shown shown = Shown::catalogue, QObject* parent = nullptr);

  // Shows every product of `products`. The same list again (a cart change) keeps the rows as they are.
  void setProducts(QList<DistributorProduct> products);
  // Shows the products whose name holds `query`, ignoring case, in list order; all for an empty query.
  void search(const QString& query);
  const DistributorProduct& product(int row) const { return products_[filter_.source(row)]; }
  const QList<DistributorProduct>& products() const { return products_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QList<DistributorProduct> products_;
  RowFilter filter_;
  Shown shown_;
};

// What a search result shows after the name: the strength, without the word null, when there is a
// brand and a strength to show; otherwise nothing.
QString searchStrengthText(const DistributorProduct& product);

// Paints a catalogue card: the product picture, the name, the subtitle and, for a product that is out,
// "OUT OF STOCK" in the theme's error colour.
class DistributorProductDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit DistributorProductDelegate(QObject* parent = nullptr);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QPixmap picture_;
};

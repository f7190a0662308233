#pragma once
// Model/view lists of stock lines and catalogue products: one model row per item and a painting
// delegate, so 100,000 lines cost no widgets.

#include "app_ui/src/shared/lists/row_filter.h"
#include "configuration/src/data_models/all_products.h"
#include "configuration/src/data_models/stocks_data.h"

#include <QAbstractListModel>
#include <QListView>
#include <QSet>
#include <QStyledItemDelegate>

#include <functional>

// Roles the delegate paints from.
enum StockTileRole {
  TileTitleRole = Qt::DisplayRole,
  TileBrandRole = Qt::UserRole + 1,
  TileSubtitleRole,   // the text before the price (or the whole subtitle)
  TileStruckRole,     // the price before a discount, struck through
  TilePriceRole,      // the price charged
  TileSelectedRole,   // shown with the accent background
  TileIdRole,
};

class StockListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum class Subtitle { list, search };
  explicit StockListModel(Subtitle subtitle = Subtitle::list, QObject* parent = nullptr);

  // Shows every line of `lines`.
  void setLines(StockList lines);
  // Shows only the lines whose product name or brand contains `query`, ignoring case, in order; a
  // whole valid GTIN shows the lines whose product carries that code (see stockSearchPattern).
  void search(const QString& query);
  // The line shown in `row`.
  const StockData& line(int row) const { return lines_[filter_.source(row)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  StockList lines_;
  RowFilter filter_;
  Subtitle subtitle_;
};

class ProductListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit ProductListModel(QObject* parent = nullptr);

  void setProducts(ProductList products);
  // Shows only the products whose name or brand contains `query`, ignoring case, in order.
  void search(const QString& query);
  // Products with these ids are shown selected.
  void setSelectedIds(QSet<qint64> ids);
  const ProductData& product(int row) const { return products_[filter_.source(row)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  ProductList products_;
  RowFilter filter_;
  QSet<qint64> selected_;
};

// Paints a tile: optional leading stock glyph, the title with "  • brand" in small grey type, the
// subtitle lines with the price pieces after them.
class StockTileDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit StockTileDelegate(bool leadingIcon, QObject* parent = nullptr);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  bool leadingIcon_;
};

// A list view set up for tiles; `onTap` gets the tapped row.
QListView* tileListView(QAbstractListModel* model, bool leadingIcon, std::function<void(int row)> onTap,
                        QWidget* parent = nullptr);

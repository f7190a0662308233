/*
 * Supplies and paints the tiles of the stock and product lists. Each model keeps its full list
 * beside a filter that settles how many rows show, and answers the view through the Tile roles.
 * The delegate reads nothing but those roles, so it serves both models; a role that a model
 * doesn't fill comes back empty and its piece is left out. tileListView() joins a model, the
 * delegate and a tap callback into a view.
 */
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"

#include "app_ui/gen/custom_icons.h"
#include "app_ui/src/sreens/stock_ui/stock_tile_texts.h"
#include "app_ui/theme/theme_app_colors.h"

#include <QPainter>

StockListModel::StockListModel(Subtitle subtitle, QObject* parent) : QAbstractListModel(parent), subtitle_(subtitle) {}

// The filter is told about the new list inside the same reset, so the view never asks for rows of
// the new list through the old search.
void StockListModel::setLines(StockList lines) {
  beginResetModel();
  lines_ = std::move(lines);
  filter_.newList();
  endResetModel();
}

void StockListModel::search(const QString& query) {
  // A new query can change any row and the row count, so the view is reset as a whole.
  beginResetModel();
  filter_.search(lines_, stockSearchPattern(query), stockSearchText);
  endResetModel();
}

// Rows have no children: a valid parent gets 0, as a flat list model must answer.
int StockListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : filter_.count(lines_.size()); }

QVariant StockListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // `this->` is needed, since the new local of the same name already hides the method here.
  const StockData& line = this->line(index.row());
  switch (role) {
    case TileTitleRole:
      return subtitle_ == Subtitle::search ? line.productName().trimmed() : line.productName();
    case TileBrandRole:
      return line.productBrand();
    case TileSubtitleRole:
      return subtitle_ == Subtitle::search ? stockSearchSubtitle(line) : stockSubtitleLead(line);
    case TileStruckRole:
      // In search mode the struck and shown prices are empty, and the delegate then paints
      // neither.
      return subtitle_ == Subtitle::search ? QString() : stockPriceText(line).struck;
    case TilePriceRole:
      return subtitle_ == Subtitle::search ? QString() : stockPriceText(line).shown;
    case TileIdRole:
      // A line without an id gives an invalid QVariant, which can be told apart from an id of 0.
      return line.id ? QVariant(*line.id) : QVariant();
    default:
      return {};
  }
}

ProductListModel::ProductListModel(QObject* parent) : QAbstractListModel(parent) {}

void ProductListModel::setProducts(ProductList products) {
  beginResetModel();
  products_ = std::move(products);
  filter_.newList();
  endResetModel();
}

void ProductListModel::search(const QString& query) {
  beginResetModel();
  filter_.search(products_, query.toCaseFolded(), productSearchText);
  endResetModel();
}

// Selection is kept by product id, not by row, so a search that moves rows doesn't shift it. Only
// the selected role is announced, without a reset; an empty list has no first or last index to
// announce.
void ProductListModel::setSelectedIds(QSet<qint64> ids) {
  selected_ = std::move(ids);
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {TileSelectedRole});
}

int ProductListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : filter_.count(products_.size());
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const ProductData& product = this->product(index.row());
  switch (role) {
    case TileTitleRole:
      return product.name.value_or(QString()).trimmed();
    case TileBrandRole:
      return product.brand.value_or(QString());
    case TileSubtitleRole:
      return productSubtitle(product);
    case TileSelectedRole:
      // A product without an id can't show as selected.
      return product.id && selected_.contains(*product.id);
    case TileIdRole:
      return product.id ? QVariant(*product.id) : QVariant();
    default:
      return {};
  }
}

namespace {
constexpr int kPadding = 10;
constexpr int kIconSize = 28;
const QColor kAccent(0x1E, 0xC0, 0xD9);

// Lightness runs from 0 to 255, so the palette counts as dark below the middle: a window grey of
// 32 is dark, 240 is not.
bool isDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }
}  // namespace

StockTileDelegate::StockTileDelegate(bool leadingIcon, QObject* parent)
    : QStyledItemDelegate(parent), leadingIcon_(leadingIcon) {}

// One size for every tile (title, strength line, quantity line): the view then lays out 100,000 rows
// without asking each one.
QSize StockTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // Three text lines, padding above and below, and 2 spare pixels: a font 16 high gives 2 * 10 +
  // 48 + 2 = 70.
  return {200, 2 * kPadding + QFontMetrics(option.font).height() * 3 + 2};
}

void StockTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The view shares one painter between tiles; restore() at the end keeps this tile's fonts and
  // pens from reaching the next.
  painter->save();
  const bool selected = index.data(TileSelectedRole).toBool();
  const bool dark = isDark(option.palette);
  // The selected fill wins over the hover fill, and the text colours below turn white to match it.
  if (selected) painter->fillRect(option.rect, kAccent);
  else if (option.state & QStyle::State_MouseOver) painter->fillRect(option.rect, option.palette.color(QPalette::AlternateBase));
  const QColor text = selected ? QColor(Qt::white) : option.palette.color(QPalette::Text);
  const QColor grey = selected ? QColor(Qt::white) : ThemeAppColors::greytext(dark);

  QRect area = option.rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);
  if (leadingIcon_) {
    const QRect iconRect(area.left(), area.top() + (area.height() - kIconSize) / 2, kIconSize, kIconSize);
    painter->setFont(CustomIcons::font(kIconSize - 4));
    painter->setPen(text);
    painter->drawText(iconRect, Qt::AlignCenter, CustomIcons::text(CustomIcons::stock));
    // QRect::right() is the last pixel inside the rectangle: for a tile starting at 0 the icon
    // covers 10 to 37 and the text starts at 37 + 10 + 6 = 53.
    area.setLeft(iconRect.right() + kPadding + 6);
  }
  QFont font = option.font;
  const QFontMetrics metrics(font);
  int y = area.top();

  // Title, then "  • brand" smaller and grey.
  QFont titleFont = font;
  titleFont.setWeight(QFont::DemiBold);
  painter->setFont(titleFont);
  painter->setPen(text);
  const QString title = index.data(TileTitleRole).toString();
  painter->drawText(QRect(area.left(), y, area.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, title);
  const QString brand = index.data(TileBrandRole).toString();
  if (!brand.isEmpty()) {
    // Measured in the heavier title font, since the brand starts where the painted title ends.
    const int x = area.left() + QFontMetrics(titleFont).horizontalAdvance(title);
    QFont small = font;
    // A font sized in pixels reports a point size of -1, so 9 is used then; a 10 point font gives
    // 8.5.
    small.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 0.85 : 9);
    painter->setFont(small);
    painter->setPen(grey);
    painter->drawText(QRect(x, y, area.right() - x, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      QStringLiteral("  • ") + brand);
  }
  y += metrics.height();

  // Subtitle lines; the price pieces follow the last line.
  painter->setFont(font);
  painter->setPen(grey);
  // An empty subtitle still splits into one empty string, so the loop runs once and a price would
  // start at the left edge.
  const QStringList lines = index.data(TileSubtitleRole).toString().split(QLatin1Char('\n'));
  int x = area.left();
  for (int i = 0; i < lines.size(); ++i) {
    painter->drawText(QRect(area.left(), y, area.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    x = area.left() + metrics.horizontalAdvance(lines[i]);
    // Moves down only between lines, leaving y and x at the end of the last one, where the price
    // pieces go.
    if (i + 1 < lines.size()) y += metrics.height();
  }
  const QString struck = index.data(TileStruckRole).toString();
  if (!struck.isEmpty()) {
    QFont strike = font;
    strike.setStrikeOut(true);
    painter->setFont(strike);
    painter->drawText(QRect(x, y, area.right() - x, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, struck);
    // The added space is measured but not painted, leaving a gap between the struck price and the
    // shown one.
    x += QFontMetrics(strike).horizontalAdvance(struck + QLatin1Char(' '));
    painter->setFont(font);
  }
  const QString price = index.data(TilePriceRole).toString();
  if (!price.isEmpty())
    painter->drawText(QRect(x, y, area.right() - x, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, price);
  painter->restore();
}

QListView* tileListView(QAbstractListModel* model, bool leadingIcon, std::function<void(int row)> onTap,
                        QWidget* parent) {
  auto* view = new QListView(parent);
  // The view owns neither model nor delegate through these setters: the delegate is parented to
  // the view, while the model's lifetime is up to the caller.
  view->setModel(model);
  view->setItemDelegate(new StockTileDelegate(leadingIcon, view));
  view->setMouseTracking(true);
  // The view's own selection is off; highlighted tiles come from TileSelectedRole alone.
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setFrameShape(QFrame::NoFrame);
  // Holds only while sizeHint() gives every tile the same size; the view measures one item and
  // reuses the result.
  view->setUniformItemSizes(true);
  QObject::connect(view, &QListView::clicked, view, [onTap = std::move(onTap)](const QModelIndex& index) {
    if (onTap) onTap(index.row());
  });
  return view;
}

/*
 * Serves one product list to views and paints its catalogue cards. setProducts() stores the list
 * and search() narrows it through filter_, which maps each visible row to an index in products_;
 * rowCount() and product() both go through that map. data() answers a different set of roles
 * depending on the mode fixed at construction. The delegate reads the title, subtitle and stock
 * roles through the index, so it belongs with the catalogue mode.
 */
#include "app_ui/src/sreens/buy_ui/distributor_products_model.h"

#include "app_ui/gen/assets_gen.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"
#include "app_ui/theme/theme_app_colors.h"
#include "app_ui/theme/theme_switcher.h"
#include "configuration/src/utils.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// Lower-cased names behind a line break: never empty, so an empty query keeps every product, and no
// typed query holds a line break.
QString nameSearchText(const DistributorProduct& product) { return QLatin1Char('\n') + product.name.toLower(); }
}  // namespace

// The removal is case-sensitive and takes out each occurrence: "500null" becomes "500".
QString searchStrengthText(const DistributorProduct& product) {
  if (!product.brand) return {};
  return product.strengthText().remove(QStringLiteral("null"));
}

DistributorProductsModel::DistributorProductsModel(Shown shown, QObject* parent)
    : QAbstractListModel(parent), shown_(shown) {}

void DistributorProductsModel::setProducts(QList<DistributorProduct> products) {
  // Lists share their buffer until one copy is written to, which then detaches, so an equal
  // pointer and size mean the same content. Returning here also leaves the filter, and so the
  // current search, untouched.
  if (products.constData() == products_.constData() && products.size() == products_.size()) return;
  beginResetModel();
  products_ = std::move(products);
  // Filter rows are indexes into products_, so the filter has to learn of the new list before
  // endResetModel() lets the views read again.
  filter_.newList();
  endResetModel();
}

// The query is lower-cased to match nameSearchText(): "PANA" becomes "pana", which is found in the
// lower-cased "panadol". The reset makes views drop their selection and current row.
void DistributorProductsModel::search(const QString& query) {
  beginResetModel();
  filter_.search(products_, query.toLower(), nameSearchText);
  endResetModel();
}

int DistributorProductsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : filter_.count(products_.size());
}

QVariant DistributorProductsModel::data(const QModelIndex& index, int role) const {
  // product() does not check its row, so a row past the filtered count must be stopped here.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const DistributorProduct& product = this->product(index.row());
  if (role == ProductIdRole) return product.productId;
  if (shown_ == Shown::search) {
    switch (role) {
      case TileTitleRole:
        return product.name;
      case TileBrandRole:
        return searchStrengthText(product);
      case TileSubtitleRole:
        return product.brand.value_or(QString());
      default:
        return {};
    }
  }
  switch (role) {
    case TitleRole:
      return product.name.trimmed();
    case SubtitleRole:
      return product.brand.value_or(QString()) + QStringLiteral("  •  ") + money(product.price);
    case OutOfStockRole:
      // Zero and negative stock both count as out.
      return product.quantity < 1;
    default:
      return {};
  }
}

namespace {
constexpr int kCataloguePictureHeight = 70;
constexpr int kCataloguePadding = 8;
constexpr int kCatalogueCardMargin = 4;
constexpr int kCatalogueRadius = 8;
}  // namespace

DistributorProductDelegate::DistributorProductDelegate(QObject* parent)
    : QStyledItemDelegate(parent), picture_(Assets::images::posPlaceholder.pixmap()) {
  // Kept 140 pixels tall, twice the height it is drawn at, so it stays sharp on a screen with a
  // pixel ratio of 2.
  if (!picture_.isNull()) picture_ = picture_.scaledToHeight(kCataloguePictureHeight * 2, Qt::SmoothTransformation);
}

// One size for every card, so the view lays out 100,000 rows without asking each one.
QSize DistributorProductDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  // The height is 70 + 2 * 8 + 2 * 4 = 94, which leaves paint() exactly 70 for the picture and the
  // text.
  return {240, kCataloguePictureHeight + 2 * kCataloguePadding + 2 * kCatalogueCardMargin};
}

void DistributorProductDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  // The view uses one painter for all rows, so the font, pen and hints changed below have to be
  // restored.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const bool dark = isDarkMode();
  const QRect card = option.rect.adjusted(kCatalogueCardMargin * 2, kCatalogueCardMargin, -kCatalogueCardMargin * 2, -kCatalogueCardMargin);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(card), kCatalogueRadius, kCatalogueRadius);
  QColor background = ThemeAppColors::cardBg(dark);
  // A factor under 100 makes darker() lighten, so hovering brightens the card in dark mode and
  // slightly darkens it in light mode.
  if (option.state & QStyle::State_MouseOver) background = background.darker(dark ? 80 : 104);
  painter->fillPath(shape, background);

  QRect area = card.adjusted(kCataloguePadding, kCataloguePadding, -kCataloguePadding, -kCataloguePadding);
  if (!picture_.isNull()) {
    // Fits the picture into a box twice as wide as high: in an area 70 high a square picture takes
    // 70 x 70, and a very wide one is limited to 140.
    const QSize size = picture_.size().scaled(QSize(area.height() * 2, area.height()), Qt::KeepAspectRatio);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(QRect(area.left(), area.top() + (area.height() - size.height()) / 2, size.width(), size.height()),
                        picture_);
    // Moving the left edge also narrows the area, so the texts below are elided to the room that
    // is left.
    area.setLeft(area.left() + size.width() + 16);
  }

  const QFont base = option.font;
  QFont titleFont = base;
  titleFont.setWeight(QFont::DemiBold);
  const QFontMetrics titleMetrics(titleFont);
  const QFontMetrics metrics(base);
  const bool out = index.data(DistributorProductsModel::OutOfStockRole).toBool();
  const int lines = out ? 3 : 2;
  int y = area.top() + (area.height() - titleMetrics.height() - (lines - 1) * metrics.height()) / 2;

  painter->setFont(titleFont);
  painter->setPen(option.palette.color(QPalette::Text));
  painter->drawText(QRect(area.left(), y, area.width(), titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    titleMetrics.elidedText(index.data(DistributorProductsModel::TitleRole).toString(), Qt::ElideRight,
                                            area.width()));
  y += titleMetrics.height();
  painter->setFont(base);
  painter->setPen(ThemeAppColors::greytext(dark));
  painter->drawText(QRect(area.left(), y, area.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    metrics.elidedText(index.data(DistributorProductsModel::SubtitleRole).toString(), Qt::ElideRight,
                                       area.width()));
  if (out) {
    y += metrics.height();
    painter->setPen(ThemeSwitcher::instance().current().colors.error);
    painter->drawText(QRect(area.left(), y, area.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      QStringLiteral("OUT OF STOCK"));
  }
  painter->restore();
}

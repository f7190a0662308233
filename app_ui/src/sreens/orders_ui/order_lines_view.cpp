/*
 * Shows an order's lines as painted rows in a list that is as tall as its content. The view hands
 * the lines to its model, which turns them into finished texts once; the delegate then fetches
 * those texts by role and draws them. Delegate and view take row heights from the same function,
 * so they must agree on which rows have a status, or rows would be cut off or leave a gap.
 */
#include "app_ui/src/sreens/orders_ui/order_lines_view.h"

#include "app_ui/theme/color_scheme.h"
#include "configuration/src/data_models/json_text_form.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kLineGap = 4;
constexpr int kLineRowPadding = 8;

QString lineNumberText(const std::optional<qint64>& value) { return value ? QString::number(*value) : QStringLiteral("null"); }
QString lineNumberText(const std::optional<double>& value) { return value ? decimalText(*value) : QStringLiteral("null"); }

// With a font height of 16, a row without status takes 2 * 8 + 2 * 16 + 4 = 52 pixels, one with
// status 2 * 8 + 3 * 16 + 2 * 4 = 72.
int orderLineRowHeight(const QFontMetrics& metrics, bool withStatus) {
  const int lines = withStatus ? 3 : 2;
  return 2 * kLineRowPadding + lines * metrics.height() + (lines - 1) * kLineGap;
}

class OrderLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Tests the status text for emptiness where the view tests the optional itself. Both agree
  // because a present status gets the "Status : " prefix and so is not empty.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {option.rect.width(), orderLineRowHeight(option.fontMetrics, !index.data(OrderLinesModel::StatusRole).toString().isEmpty())};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    // Takes off the same padding that the row height includes, above and below.
    const QRect row = option.rect.adjusted(0, kLineRowPadding, 0, -kLineRowPadding);
    painter->fillRect(QRect(row.left(), row.top(), 3, row.height()), QColor::fromRgb(AppColors::accent));
    // The bar is 3 pixels wide, which leaves 9 pixels between it and the text.
    const int textLeft = row.left() + 12;
    const int width = row.right() - textLeft;
    // Metrics of the regular font set the step for the bold title too, which keeps the painted
    // lines in step with orderLineRowHeight.
    const QFontMetrics metrics = option.fontMetrics;
    painter->setPen(option.palette.color(QPalette::Text));
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    int top = row.top();
    // Draws at `top`, then moves it down one line, so the order of the calls is the order on
    // screen. Eliding uses the painter's current font because bold text runs wider.
    auto line = [&](const QString& text) {
      const QFontMetrics current = painter->fontMetrics();
      painter->drawText(QRect(textLeft, top, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        current.elidedText(text, Qt::ElideRight, width));
      top += metrics.height() + kLineGap;
    };
    line(index.data(Qt::DisplayRole).toString());
    painter->setFont(option.font);
    line(index.data(OrderLinesModel::FiguresRole).toString());
    const QString status = index.data(OrderLinesModel::StatusRole).toString();
    if (!status.isEmpty()) line(status);
    painter->restore();
  }
};

}  // namespace

OrderLineTexts orderLineTexts(const OrderDetailData& line) {
  const OrderItemProduct* product = line.product();
  OrderLineTexts texts;
  texts.title = product && product->name ? *product->name : QStringLiteral("Product");
  texts.figures = QStringLiteral("Quantity : ") + lineNumberText(line.quantity) + QStringLiteral("  •  ") +
                  QStringLiteral("Price : ") + lineNumberText(line.itemPrice) + QStringLiteral("  •  ") +
                  QStringLiteral("Total : ") + lineNumberText(line.totalPrice);
  // Left empty otherwise, which is what makes the row two lines high instead of three.
  if (line.status) texts.status = QStringLiteral("Status : ") + *line.status;
  return texts;
}

void OrderLinesModel::setLines(const std::vector<OrderDetailData>& lines) {
  // The reset must enclose the whole change to rows_, so that attached views drop their old
  // indexes and read the new row count.
  beginResetModel();
  rows_.clear();
  rows_.reserve(lines.size());
  for (const OrderDetailData& line : lines) rows_.push_back(orderLineTexts(line));
  endResetModel();
}

// A flat list: a valid parent is itself a row and has no children.
int OrderLinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant OrderLinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const OrderLineTexts& row = rows_[std::size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return row.title;
    case FiguresRole:
      return row.figures;
    case StatusRole:
      return row.status;
    default:
      return {};
  }
}

// Model and delegate get the view as parent and are destroyed with it.
OrderLinesView::OrderLinesView(QWidget* parent) : QListView(parent), model_(new OrderLinesModel(this)) {
  setObjectName(QStringLiteral("OrderLines"));
  setModel(model_);
  setItemDelegate(new OrderLineDelegate(this));
  setFrameShape(QFrame::NoFrame);
  // Rows are for display: no selection, no focus and no scroll bars of their own.
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
}

void OrderLinesView::setLines(const std::vector<OrderDetailData>& lines) {
  model_->setLines(lines);
  // Its full height: the screen's column does the scrolling.
  const QFontMetrics metrics = fontMetrics();
  // At a font height of 16, two lines without status and one with it add up to 52 + 52 + 72 = 176
  // pixels.
  int height = 0;
  for (const OrderDetailData& line : lines) height += orderLineRowHeight(metrics, line.status.has_value());
  setFixedHeight(height + 2 * frameWidth());
}

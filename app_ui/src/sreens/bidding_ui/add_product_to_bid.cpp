/*
 * Offers stock lines for picking and hands the chosen one back through the dialog's value. The
 * lines live in a StockListModel that does the searching; an identity proxy over it changes some
 * of the texts but keeps the rows, so a row number means the same line in both. A tap closes the
 * dialog with that line, and the finished handler in askProductToBid() passes it to the caller.
 */
#include "app_ui/src/sreens/bidding_ui/add_product_to_bid.h"

#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QVBoxLayout>

AddProductToBidModel::AddProductToBidModel(StockList stocks, QObject* parent)
    : QIdentityProxyModel(parent), lines_(new StockListModel(StockListModel::Subtitle::search, this)) {
  lines_->setLines(std::move(stocks));
  setSourceModel(lines_);
}

void AddProductToBidModel::search(const QString& query) { lines_->search(query); }

const StockData& AddProductToBidModel::line(int row) const { return lines_->line(row); }

QVariant AddProductToBidModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case TileBrandRole:
    case TileStruckRole:
    case TilePriceRole:
      // Answering here keeps the stock list's own brand, struck and price texts from reaching the
      // tile.
      return QString();
    case TileSubtitleRole: {
      const StockData& stock = line(index.row());
      QStringList lines;
      if (stock.product && stock.product->brand) lines << QStringLiteral("Brand : ") + *stock.product->brand;
      if (stock.quantity) lines << QStringLiteral("Available Qty : ") + QString::number(*stock.quantity);
      // Joining only the parts that exist leaves no blank line: a quantity of 40 without a brand
      // gives just "Available Qty : 40".
      return lines.join(QLatin1Char('\n'));
    }
    default:
      return QIdentityProxyModel::data(index, role);
  }
}

AddProductToBid::AddProductToBid(StockList stocks, QWidget* parent)
    : QWidget(parent), model_(new AddProductToBidModel(std::move(stocks), this)) {
  setObjectName(QStringLiteral("AddProductToBid"));
  setMinimumWidth(360);
  auto* column = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Tap to add"), this);
  heading->setObjectName(QStringLiteral("AddProductToBidTitle"));
  heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
  column->addWidget(heading);

  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("AddProductToBidSearch"));
  search_->setPlaceholderText(QStringLiteral("Search"));
  search_->setClearButtonEnabled(true);
  column->addWidget(search_);
  // The search runs on each change of the text, including the clear button, which passes an empty
  // query.
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& query) { model_->search(query); });

  // The tile view set up for the stock lines, then shown through the dialog's texts (same rows).
  list_ = tileListView(model_->lines(), false, [this](int row) { closeAdialog(this, model_->line(row)); }, this);
  list_->setModel(model_);
  list_->setObjectName(QStringLiteral("AddProductToBidList"));
  list_->setMinimumHeight(360);
  column->addWidget(list_, 1);
}

void askProductToBid(QWidget* context, StockList stocks, std::function<void(const StockData& line)> onPicked) {
  ADialog* dialog = openAdialog(context, new AddProductToBid(std::move(stocks)));
  QPointer<QWidget> guarded(context);
  // finished is emitted for a dismissal as well as for a pick, so the value decides which it was.
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, guarded, onPicked = std::move(onPicked)] {
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing. It matches StockData exactly, so the tap must close the dialog with that type.
    const auto* line = std::any_cast<StockData>(&dialog->value());
    if (line && guarded && onPicked) onPicked(*line);
  });
}

/*
 * Shows one of two stacked pages, a plain notice when there is no stock or a search field over a
 * grid of cards, and turns clicks, keys and scans into calls of the owner's callbacks. setInputs
 * feeds the stock lines and the cart to the model, and the grid draws them through one shared card
 * delegate. Typing filters through the model, while Enter may also send the text on as a barcode.
 * A press on a card only calls an action; the cart marks change when the owner passes the new cart
 * to setInputs.
 */
#include "app_ui/src/sreens/pos_ui/ui_pos_products.h"

#include "app_ui/src/shared/inputs/ui_text_form_field.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/shared/placeholder/toast.h"
#include "app_ui/src/sreens/pos_ui/pos_barcode_scanner.h"
#include "app_ui/src/sreens/pos_ui/pos_product_card.h"
#include "app_ui/src/sreens/pos_ui/pos_products_model.h"
#include "platform/gtin.h"

#include <QHBoxLayout>
#include <QListView>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kGap = 10;
}

UIPosProducts::UIPosProducts(UIPosProductsActions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("UIPosProducts"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  pages_ = new QStackedWidget(this);
  outer->addWidget(pages_);

  QWidget* empty = emptyBox(QStringLiteral("You have no stock added to sell"));
  empty->setObjectName(QStringLiteral("PosNoStock"));
  // This page must be added first: setInputs picks pages by index, 0 for no stock and 1 for the
  // content.
  pages_->addWidget(empty);

  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(kGap, kGap, kGap, 0);
  column->setSpacing(kGap);
  auto* top = new QHBoxLayout;
  search_ = new UITextFormField({.textInputAction = TextInputAction::search, .hintText = QStringLiteral("Search")},
                                content);
  search_->setObjectName(QStringLiteral("PosSearch"));
  auto* refresh = new QToolButton(content);
  refresh->setObjectName(QStringLiteral("PosRefresh"));
  refresh->setText(QStringLiteral("Refresh"));
  refresh->setToolTip(QStringLiteral("Refresh (F5)"));
  top->addWidget(search_, 1);
  top->addWidget(refresh);
  column->addLayout(top);

  model_ = new PosProductsModel(this);
  // Unset actions are skipped, because calling an empty std::function throws
  // std::bad_function_call.
  card_ = new PosProductCard([this](const StockData& line) { if (actions_.onTapStock) actions_.onTapStock(line); },
                             [this](const StockData& line) { pressed(line); }, this);
  grid_ = new QListView(content);
  grid_->setObjectName(QStringLiteral("PosGrid"));
  grid_->setViewMode(QListView::IconMode);
  grid_->setFlow(QListView::LeftToRight);
  grid_->setWrapping(true);
  grid_->setResizeMode(QListView::Adjust);
  grid_->setMovement(QListView::Static);
  grid_->setUniformItemSizes(true);
  grid_->setSpacing(kGap / 2);  // half on each side: 10 between cards
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->setFrameShape(QFrame::NoFrame);
  grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  grid_->setMouseTracking(true);
  grid_->setModel(model_);
  grid_->setItemDelegate(card_);
  column->addWidget(grid_, 1);
  pages_->addWidget(content);

  const auto runRefresh = [this] { if (actions_.onRefresh) actions_.onRefresh(); };
  connect(refresh, &QToolButton::clicked, this, runRefresh);
  // The standard key depends on the platform, and the shortcut works while the focus is elsewhere
  // in the same window.
  auto* f5 = new QShortcut(QKeySequence::Refresh, this);
  connect(f5, &QShortcut::activated, this, runRefresh);
  connect(search_, &UITextFormField::textChanged, this, &UIPosProducts::applySearch);
  connect(search_, &UITextFormField::submitted, this, &UIPosProducts::searchSubmitted);
  scanner_ = new PosBarcodeScanner(this, [this](const QString& code) {
    if (onBarcode_) onBarcode_(code);
  });
}

void UIPosProducts::searchSubmitted(const QString& text) {
  // A code typed or pasted by hand, confirmed with Enter, sells as a scan does; other text stays a search.
  const QString code = text.trimmed();
  // Text that is no valid code ends here, and the search that ran while it was typed stays as it
  // is.
  if (!platform::isValidGtin(code.toStdString()) || !onBarcode_) return;
  if (onBarcode_(code)) search_->setText(QString());
}

void UIPosProducts::setInputs(const StockList& stocks, const StockList& cart) {
  // Must be tested before stocks_ is overwritten, as the two would share their data afterwards.
  // Sharing is compared, not content, so a separately built list with equal lines counts as new.
  const bool newList = !stocks.isSharedWith(stocks_) || stocks.size() != stocks_.size();
  stocks_ = stocks;
  cart_ = cart;
  pages_->setCurrentIndex(stocks.isEmpty() ? 0 : 1);
  model_->setCart(cart);
  if (newList) {
    // A fresh list shows in full again; the search text stays in the field.
    model_->setLines(stocks);
    fitCards();
  }
}

void UIPosProducts::applySearch(const QString& text) { model_->search(text); }

void UIPosProducts::pressed(const StockData& line) {
  // The cart is asked before the price, so a line without a selling price can still be taken out.
  if (model_->inCart(line)) {
    if (actions_.onRemove) actions_.onRemove(line);
  } else if (!line.sellingPrice) {
    showToast(this, QStringLiteral("Can't add. No selling price"));
  } else if (actions_.onAdd) {
    actions_.onAdd(line.copyWith(1));
  }
}

void UIPosProducts::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitCards();
}

void UIPosProducts::fitCards() {
  const int area = grid_->viewport()->width();
  const int width = PosProductCard::cardWidth(area);
  // The delegate needs its width before the layout runs again. Each cell is the card plus kGap
  // both ways, so a card 150 wide gets a cell 160 wide.
  card_->setCardWidth(width);
  grid_->setGridSize(QSize(width + kGap, PosProductCard::kHeight + kGap));
  grid_->doItemsLayout();
}

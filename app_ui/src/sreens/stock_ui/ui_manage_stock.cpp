/*
 * Shows the stock list with its alert cards, or a loading or error page in its place. setInputs()
 * is the single entry for new data: it stores the inputs, picks the page and fills the cards,
 * total and model. The buttons read their callbacks from inputs_ when clicked, so replaced inputs
 * take effect without reconnecting. The alert and search dialogs close with a stock line, whose id
 * goes to the same onTapStock as a tap in the list. layoutCards() arranges the header and cards
 * for the window's size.
 */
#include "app_ui/src/sreens/stock_ui/ui_manage_stock.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/placeholder/a_dialog.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/shared/placeholder/fetch_failed_box.h"
#include "app_ui/src/sreens/stock_ui/search_stock.h"
#include "app_ui/src/sreens/stock_ui/stock_list_model.h"
#include "app_ui/src/sreens/stock_ui/stocks_pop.h"
#include "configuration/src/context_utils.h"
#include "configuration/src/data_models/stock_filters.h"
#include "platform/clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The caption is left empty here because it holds a count, which setInputs() writes. The colour
// fills %1, the bar on the left edge.
QPushButton* alertCard(const QString& name, const QString& barColor, QWidget* parent) {
  auto* card = new QPushButton(parent);
  card->setObjectName(name);
  card->setCursor(Qt::PointingHandCursor);
  card->setMinimumHeight(56);
  card->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 16px; border: none; "
                                     "border-left: 6px solid %1; border-radius: 6px; font-weight: 600; }")
                          .arg(barColor));
  return card;
}
}  // namespace

UIManageStock::UIManageStock(UIManageStockInputs inputs, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("UIManageStock"));
  auto* column = new QVBoxLayout(this);

  auto* header = new QHBoxLayout;
  back_ = backIcon([this] { if (inputs_.goBack) inputs_.goBack(); }, this);
  // Takes the back button's place in the header when layoutCards() hides that button.
  headerGap_ = new QWidget(this);
  headerGap_->setFixedWidth(16);
  auto* title = new QLabel(QStringLiteral("Manage Stock"), this);
  title->setObjectName(QStringLiteral("ManageStockTitle"));
  title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 20px;"));
  add_ = new QPushButton(QStringLiteral("Add stock"), this);
  add_->setObjectName(QStringLiteral("AddStockButton"));
  connect(add_, &QPushButton::clicked, this, [this] { if (inputs_.onAddStock) inputs_.onAddStock(); });
  header->addWidget(back_);
  header->addWidget(headerGap_);
  header->addWidget(title);
  header->addStretch(1);
  header->addWidget(add_);
  header->addSpacing(8);
  column->addLayout(header);

  body_ = new QStackedWidget(this);
  // The three pages exist for the widget's whole life and setInputs() only switches between them,
  // so the list page keeps its widgets while a fetch is running.
  loadingPage_ = loadingScreen(false, body_);
  // A failed first fetch would otherwise leave nothing to do on this screen.
  errorPage_ = fetchFailedBox(
      QStringLiteral("Unable to load stock"), [this] { if (inputs_.onRefresh) inputs_.onRefresh(); },
      QStringLiteral("RetryStock"), body_);
  listPage_ = new QWidget(body_);
  auto* listColumn = new QVBoxLayout(listPage_);
  auto* cards = cards_ = new QBoxLayout(QBoxLayout::LeftToRight);
  lowCard_ = alertCard(QStringLiteral("LowStockCard"), QStringLiteral("#FFC107"), listPage_);
  expiredCard_ = alertCard(QStringLiteral("ExpiredCard"), QStringLiteral("#B3261E"), listPage_);
  connect(lowCard_, &QPushButton::clicked, this, [this] { openAlert(false); });
  connect(expiredCard_, &QPushButton::clicked, this, [this] { openAlert(true); });
  cards->addWidget(lowCard_, 0, Qt::AlignHCenter);
  cards->addWidget(expiredCard_, 0, Qt::AlignHCenter);
  listColumn->addLayout(cards);

  auto* stockHeader = new QHBoxLayout;
  auto* titles = new QVBoxLayout;
  auto* available = new QLabel(QStringLiteral("Available stock"), listPage_);
  available->setStyleSheet(QStringLiteral("font-weight: bold;"));
  total_ = new QLabel(listPage_);
  total_->setObjectName(QStringLiteral("TotalStock"));
  titles->addWidget(available);
  titles->addWidget(total_);
  stockHeader->addLayout(titles);
  stockHeader->addStretch(1);
  auto* refresh = new QPushButton(QStringLiteral("Refresh"), listPage_);
  refresh->setObjectName(QStringLiteral("RefreshStock"));
  connect(refresh, &QPushButton::clicked, this, [this] { if (inputs_.onRefresh) inputs_.onRefresh(); });
  auto* search = new QPushButton(QStringLiteral("Search"), listPage_);
  search->setObjectName(QStringLiteral("SearchStockButton"));
  connect(search, &QPushButton::clicked, this, &UIManageStock::openSearch);
  // The whole list, as the list shows it: the search is a dialog of its own and filters nothing here.
  export_ = new QPushButton(QStringLiteral("Export CSV"), listPage_);
  export_->setObjectName(QStringLiteral("ExportStockCsv"));
  connect(export_, &QPushButton::clicked, this, [this] { if (inputs_.onExport) inputs_.onExport(); });
  stockHeader->addWidget(refresh);
  stockHeader->addWidget(search);
  stockHeader->addWidget(export_);
  listColumn->addLayout(stockHeader);

  model_ = new StockListModel(StockListModel::Subtitle::list, this);
  list_ = tileListView(model_, true, [this](int row) {
    // Copies the id out of the model before the call, since the callback may lead to setInputs(),
    // which replaces the lines. A line without an id does nothing when tapped.
    const auto id = model_->line(row).id;
    if (inputs_.onTapStock && id) inputs_.onTapStock(*id);
  }, listPage_);
  list_->setObjectName(QStringLiteral("StockList"));
  listColumn->addWidget(list_, 1);

  body_->addWidget(loadingPage_);
  body_->addWidget(errorPage_);
  body_->addWidget(listPage_);
  column->addWidget(body_, 1);

  // The desktop's stand-in for pulling the list down.
  auto* f5 = new QShortcut(QKeySequence::Refresh, this);
  connect(f5, &QShortcut::activated, this, [this] {
    // Works on the list page only: the loading page is already waiting for data and the error page
    // has its own retry button.
    if (body_->currentWidget() == listPage_ && inputs_.onRefresh) inputs_.onRefresh();
  });

  // Must come last, as it uses the pages, cards, labels and model created above.
  setInputs(std::move(inputs));
}

void UIManageStock::setInputs(UIManageStockInputs inputs) {
  inputs_ = std::move(inputs);
  // An empty std::function converts to false, so a button without a callback is greyed out. This
  // runs before the early returns and so holds on the loading and error pages too.
  add_->setEnabled(bool(inputs_.onAddStock));
  export_->setEnabled(bool(inputs_.onExport));
  // Loading wins over an error. Returning here leaves the model, the counts and alertsAt_ at their
  // previous values.
  if (inputs_.isLoading) {
    body_->setCurrentWidget(loadingPage_);
    return;
  }
  // No list at all counts as a failure, while an empty list goes on to the list page. Past this
  // check the optional holds a value.
  if (inputs_.hasError || !inputs_.stocks) {
    body_->setCurrentWidget(errorPage_);
    return;
  }
  const StockList& stocks = *inputs_.stocks;
  // Only counted here; the lines are picked when a card is opened (copying them for 100,000 lines
  // would cost the UI thread a noticeable pause at every refresh).
  alertsAt_ = platform::Clock::now();
  const qsizetype low = countLowStock(stocks);
  // Counts against the stored time, which openAlert() uses again to pick the lines.
  const qsizetype expired = countExpiredStock(stocks, alertsAt_);
  lowCard_->setText(QString::number(low) + QStringLiteral(" items have low stock !"));
  expiredCard_->setText(QString::number(expired) + QStringLiteral(" items have expired !"));
  // A card with nothing to report is hidden, so a tap on it always follows a count above zero.
  lowCard_->setVisible(low > 0);
  expiredCard_->setVisible(expired > 0);
  total_->setText(QStringLiteral("Total stock ") + QString::number(stocks.size()));
  total_->setVisible(!stocks.isEmpty());
  model_->setLines(stocks);
  body_->setCurrentWidget(listPage_);
  // The pages may have been switched without a resize, so the cards are arranged here as well.
  layoutCards();
}

// Needs a loaded list, because inputs_.stocks is dereferenced unchecked; the cards that call it
// sit on the list page. Expired lines are picked for alertsAt_ and not for the present moment, so
// that the dialog agrees with its card: with a count taken at 10:00, a line expiring at 10:05 is
// not listed at 10:10.
void UIManageStock::openAlert(bool expired) {
  auto* pop = new StocksPop(expired ? QStringLiteral("Expired items") : QStringLiteral("Low stock"),
                            expired ? expiredStock(*inputs_.stocks, alertsAt_) : lowStock(*inputs_.stocks));
  ADialog* dialog = openAdialog(this, pop);
  connect(dialog, &QDialog::finished, this, [this, dialog] {
    // Acts only when the dialog closed with a line, that line has an id and a handler is set;
    // simply dismissing the dialog gives null here.
    if (const auto* line = std::any_cast<StockData>(&dialog->value()); line && line->id && inputs_.onTapStock)
      inputs_.onTapStock(*line->id);
  });
}

void UIManageStock::openSearch() {
  // Without a list the search opens over an empty one instead of failing.
  auto* search = new SearchStock(inputs_.stocks.value_or(StockList()));
  ADialog* dialog = openAdialog(this, search, ADialog::Layout::fullWindow);
  connect(dialog, &QDialog::finished, this, [this, dialog] {
    if (const auto* line = std::any_cast<StockData>(&dialog->value()); line && line->id && inputs_.onTapStock)
      inputs_.onTapStock(*line->id);
  });
}

void UIManageStock::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutCards();
}

void UIManageStock::layoutCards() {
  // Judges the top-level window, not this widget, which may fill only a part of it.
  const bool desktop = SrceenType::type(window()->size()) == SrceenType::desktop;
  back_->setVisible(!desktop);
  headerGap_->setVisible(desktop);
  // Leaves 24 pixels of margin and stops at 500. A desktop width of 1024 gives 500 and cards of
  // 500 / 2 - 32 = 218; a narrow width of 360 gives one card per row at 336.
  const int w = std::min(width() - 24, 500);
  const int cardWidth = desktop ? w / 2 - 32 : w;
  // Side by side on a wide window, one under the other on a narrow one.
  cards_->setDirection(desktop ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  // The floor of 120 keeps the width usable, and positive, while the widget is still very small.
  lowCard_->setFixedWidth(std::max(cardWidth, 120));
  expiredCard_->setFixedWidth(std::max(cardWidth, 120));
}

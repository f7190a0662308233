/*
 * Switches between an empty page and a content page with the status chips and the order list.
 * setInputs is the way in for data: it hands the orders to the model and keeps the callbacks and
 * the filter in inputs_. Clicks, Enter and the refresh key look up their callback in inputs_ when
 * they fire, so new inputs take effect without reconnecting anything. Enter and a click both end
 * in openRow.
 */
#include "app_ui/src/sreens/orders_ui/ui_orders_root.h"

#include "app_ui/src/shared/placeholder/loading_screen.h"
#include "app_ui/src/sreens/orders_ui/order_row.h"
#include "app_ui/src/sreens/orders_ui/orders_list_model.h"
#include "app_ui/src/sreens/orders_ui/status_chips.h"
#include "configuration/src/context_utils.h"

#include <QKeyEvent>
#include <QListView>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// Enter on the focused row opens it, as a click does.
class OrdersListView : public QListView {
 public:
  OrdersListView(std::function<void(int)> open, QWidget* parent) : QListView(parent), open_(std::move(open)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
      open_(currentIndex().row());
      // Returning here keeps the key from QListView's own handling.
      return;
    }
    QListView::keyPressEvent(event);
  }

 private:
  std::function<void(int)> open_;
};

}  // namespace

UIOrdersRoot::UIOrdersRoot(UIOrdersRootInputs inputs, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("UIOrdersRoot"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  pages_ = new QStackedWidget(this);
  outer->addWidget(pages_);

  QWidget* empty = emptyBox(QStringLiteral("No oders available"));
  empty->setObjectName(QStringLiteral("OrdersEmpty"));
  // The order of adding fixes the page numbers used below: 0 is the empty page, 1 the content.
  pages_->addWidget(empty);

  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(12, 12, 12, 0);
  chips_ = new StatusChips(
      [this](OrderStatus status) {
        if (inputs_.onStatusChanged) inputs_.onStatusChanged(status);
      },
      [this] {
        if (inputs_.onRefresh) inputs_.onRefresh();
      },
      content);
  column->addWidget(chips_);

  model_ = new OrdersListModel(this);
  list_ = new OrdersListView([this](int row) { openRow(row); }, content);
  list_->setObjectName(QStringLiteral("OrdersList"));
  list_->setModel(model_);
  list_->setItemDelegate(new OrderRow(list_));
  list_->setUniformItemSizes(true);  // every row is as tall: 100,000 rows lay out at once
  list_->setFrameShape(QFrame::NoFrame);
  // Nothing gets selected, but the arrow keys still move the current index, which is the row Enter
  // opens.
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // rows take the width they are given
  list_->setMouseTracking(true);
  column->addWidget(list_, 1);
  pages_->addWidget(content);

  connect(new QShortcut(QKeySequence::Refresh, this), &QShortcut::activated, this, [this] {
    // The refresh key works only on the content page, where the refresh button is shown too.
    if (pages_->currentIndex() == 1 && inputs_.onRefresh) inputs_.onRefresh();
  });
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { openRow(index.row()); });
  // Comes last, since setInputs needs the pages, the chips and the model.
  setInputs(std::move(inputs));
}

void UIOrdersRoot::setInputs(UIOrdersRootInputs inputs) {
  // The model holds the shown orders; the inputs keep only the callbacks and the choices.
  ShownOrders orders = std::exchange(inputs.orders, ShownOrders());
  inputs_ = std::move(inputs);
  // A filter that matches nothing keeps the content page, so the chips stay within reach to choose
  // another status. Only an empty list under `all` shows the empty page.
  const bool nothingAtAll = orders.empty() && inputs_.statusFilter == OrderStatus::all;
  pages_->setCurrentIndex(nothingAtAll ? 0 : 1);
  chips_->setChosen(inputs_.statusFilter);
  model_->setOrders(std::move(orders), inputs_.businessType);
}

void UIOrdersRoot::openRow(int row) {
  if (row < 0 || row >= model_->rowCount() || !inputs_.onOpen) return;
  // The id comes from the model, because `row` is a place among the shown orders, not in the full
  // list.
  inputs_.onOpen(model_->index(row).data(OrdersListModel::IdRole).toLongLong());
}

void UIOrdersRoot::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool desktop = SrceenType::type(window()->width()) == SrceenType::desktop;
  chips_->setLineSpacing(desktop ? 16 : 1);
}

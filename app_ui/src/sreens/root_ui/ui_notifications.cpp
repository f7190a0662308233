/*
 * Shows one of four stacked views for the notifications: loading, failed, empty or the list. The
 * constructor builds them all once, then passes its inputs to setInputs, which later updates use
 * as well. setInputs stores the callbacks, hands the lines to the model and picks the view, so no
 * widget is rebuilt on a change of state.
 */
#include "app_ui/src/sreens/root_ui/ui_notifications.h"

#include "app_ui/src/shared/inputs/back_icon.h"
#include "app_ui/src/shared/lists/two_line_row.h"
#include "app_ui/src/shared/placeholder/loading_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kFetchFailed = QStringLiteral("We encountered a problem fetching the notifications");
}

UINotifications::UINotifications(UINotificationsInputs inputs, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("UINotifications"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 0);

  // The callback is looked up in inputs_ at the time of the click, so a later setInputs takes
  // effect without connecting again.
  auto* back = backIcon([this] {
    if (inputs_.onBack) inputs_.onBack();
  }, this);
  back->setObjectName(QStringLiteral("NotificationsBack"));
  auto* title = new QLabel(QStringLiteral("Notifications"), this);
  QFont font = title->font();
  font.setPixelSize(18);
  font.setBold(true);
  title->setFont(font);
  refresh_ = new QToolButton(this);
  refresh_->setObjectName(QStringLiteral("NotificationsRefresh"));
  refresh_->setText(QStringLiteral("Refresh"));
  refresh_->setToolTip(QStringLiteral("Refresh (F5)"));
  auto* header = new QHBoxLayout;
  header->setContentsMargins(8, 0, 8, 0);
  header->addWidget(back);
  header->addWidget(title, 1);
  header->addWidget(refresh_);
  column->addLayout(header);

  pages_ = new QStackedWidget(this);
  loading_ = loadingScreen(false, pages_);
  loading_->setObjectName(QStringLiteral("NotificationsLoading"));
  failed_ = new QLabel(kFetchFailed, pages_);
  failed_->setObjectName(QStringLiteral("NotificationsFailed"));
  failed_->setAlignment(Qt::AlignCenter);
  failed_->setWordWrap(true);
  // Without this QLabel guesses the format, and a failure reason containing markup would be
  // rendered as rich text.
  failed_->setTextFormat(Qt::PlainText);
  failed_->setMargin(16);
  empty_ = emptyBox(QStringLiteral("    No notifications"), std::nullopt, pages_);
  empty_->setObjectName(QStringLiteral("NotificationsEmpty"));
  model_ = new NotificationListModel(this);
  list_ = new QListView(pages_);
  list_->setObjectName(QStringLiteral("NotificationsList"));
  list_->setModel(model_);
  list_->setItemDelegate(new TwoLineRow(std::nullopt, list_));
  // Lets the view measure one row and reuse that size for the rest, which holds only while the
  // rows all have the same height.
  list_->setUniformItemSizes(true);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->viewport()->setAutoFillBackground(false);
  list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (QWidget* page : {loading_, static_cast<QWidget*>(failed_), empty_, static_cast<QWidget*>(list_)}) pages_->addWidget(page);
  column->addWidget(pages_, 1);

  const auto refresh = [this] {
    if (inputs_.onRefresh) inputs_.onRefresh();
  };
  connect(refresh_, &QToolButton::clicked, this, refresh);
  // The button and the platform's refresh key share one handler, so both do nothing when onRefresh
  // is empty.
  connect(new QShortcut(QKeySequence::Refresh, this), &QShortcut::activated, this, refresh);
  // Has to come last: it uses the stack, the views and the model created above.
  setInputs(std::move(inputs));
}

void UINotifications::setInputs(UINotificationsInputs inputs) {
  inputs_ = std::move(inputs);
  switch (inputs_.shown) {
    case UINotificationsInputs::Shown::loading:
      pages_->setCurrentWidget(loading_);
      break;
    case UINotificationsInputs::Shown::failed:
      // A reason goes on a second line under the fixed sentence; without one the text is reset, so
      // an earlier reason does not linger.
      failed_->setText(inputs_.failure.isEmpty() ? kFetchFailed : kFetchFailed + QLatin1Char('\n') + inputs_.failure);
      pages_->setCurrentWidget(failed_);
      break;
    case UINotificationsInputs::Shown::list:
      // The rows move into the model and inputs_.lines is left empty, so from here on the row
      // count must be asked of the model, as the next line does.
      model_->setLines(std::exchange(inputs_.lines, {}));
      pages_->setCurrentWidget(model_->rowCount() == 0 ? empty_ : static_cast<QWidget*>(list_));
      break;
  }
}

QWidget* UINotifications::shown() const { return pages_->currentWidget(); }

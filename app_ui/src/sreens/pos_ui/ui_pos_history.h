#pragma once
// The "History" tab: the sales grouped by day, newest first, "Today" for today's; a tap opens the
// sale's detail over the whole window. Older sales are asked for as the list nears its end.

#include "app_ui/src/sreens/pos_ui/ui_pos_order_detail.h"
#include "app_ui/src/sreens/pos_ui/unsent_sale.h"
#include "configuration/src/orders/sales_list.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QDateEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class PosHistoryModel;

class UIPosHistory : public QWidget {
  Q_OBJECT
 public:
  explicit UIPosHistory(std::function<void()> onRefresh, QWidget* parent = nullptr);

  // Regroups with "Today" as of `today` (the caller's clock); `unsent` (oldest first) lead their
  // days, marked. The same lists are not regrouped unless the day changed, so scrolling position
  // and hover survive unrelated rebuilds.
  void setSales(const SalesList& sales, QDate today, const UnsentSales& unsent = {});

  // Where the sales older than the shown ones stand. While there may be more, scrolling near the end
  // of the list asks for them (`onOlder`), once per page; a failed page is asked for again by a click
  // on its row.
  void setOlder(OlderSales older, const QString& error = {});
  void setOnOlder(std::function<void()> onOlder) { onOlder_ = std::move(onOlder); }

  // "Export CSV" of the sales of the chosen days (both included; this month's until changed).
  void setOnExport(std::function<void(QDate from, QDate to)> onExport);

  // Opens the detail of the sale on `row` (a sale row).
  void openSale(int row);
  // The receipt buttons of every detail opened from here.
  void setReceiptActions(SaleReceiptActions actions) { receiptActions_ = std::move(actions); }

  QListView* list() const { return list_; }
  PosHistoryModel* model() const { return model_; }
  QDateEdit* exportFrom() const { return exportFrom_; }
  QDateEdit* exportTo() const { return exportTo_; }
  QPushButton* exportButton() const { return export_; }

 private:
  // Asks for the older sales when the list is scrolled near its end.
  void askOlderNearEnd();

  std::function<void()> onRefresh_;
  std::function<void()> onOlder_;
  std::function<void(QDate, QDate)> onExport_;
  QDateEdit* exportFrom_;
  QDateEdit* exportTo_;
  QPushButton* export_;
  SaleReceiptActions receiptActions_;
  QStackedWidget* pages_;
  QListView* list_;
  PosHistoryModel* model_;
  QDate today_;
};

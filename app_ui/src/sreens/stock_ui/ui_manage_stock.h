#pragma once
// "Manage Stock": the branch's stock with its low-stock and expiry alerts, a search, a refresh, and the
// way into a line's detail and into adding stock.

#include "configuration/src/data_models/stocks_data.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class StockListModel;

struct UIManageStockInputs {
  std::function<void()> goBack;
  std::optional<StockList> stocks;
  bool isLoading = false;
  bool hasError = false;
  std::function<void(qint64 id)> onTapStock;  // none while there is no list
  std::function<void()> onAddStock;           // none while there is no list
  std::function<void()> onRefresh;            // fetches the stock again
  std::function<void()> onExport{};           // saves the list as a file; none while there is no list
};

class UIManageStock : public QWidget {
  Q_OBJECT
 public:
  explicit UIManageStock(UIManageStockInputs inputs, QWidget* parent = nullptr);
  // Updates in place: the list keeps its scroll position.
  void setInputs(UIManageStockInputs inputs);

  QListView* list() const { return list_; }
  const StockListModel* model() const { return model_; }
  QPushButton* lowStockCard() const { return lowCard_; }
  QPushButton* expiredCard() const { return expiredCard_; }
  QLabel* totalLabel() const { return total_; }
  QWidget* backButton() const { return back_; }
  QPushButton* exportButton() const { return export_; }

  // The alert cards and the search open these; public so a test can drive them.
  void openAlert(bool expired);
  void openSearch();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutCards();

  UIManageStockInputs inputs_;
  QDateTime alertsAt_;  // the time the expired count was taken for
  QWidget* back_;
  QWidget* headerGap_;
  QPushButton* add_;
  QPushButton* export_;
  QStackedWidget* body_;
  QWidget* loadingPage_;
  QWidget* errorPage_;
  QWidget* listPage_;
  QBoxLayout* cards_;
  QPushButton* lowCard_;
  QPushButton* expiredCard_;
  QLabel* total_;
  QListView* list_;
  StockListModel* model_;
};

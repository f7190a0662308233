#pragma once
// "/bulkupload": the guide until a stock file is picked, then the file's rows as a table with each row's
// status, "Upload" for the ready rows and a way to save the rows that cannot go.

#include "app_ui/src/sreens/stock_ui/bulk_rows_model.h"
#include "platform/csv_file.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedLayout;
class QTableView;

struct UIBulkUploadInputs {
  std::function<void()> onPick;  // asks for a file (the page reads it)
  std::function<void()> onClear;
  std::optional<platform::CsvRows> rows;
  std::optional<QString> fileName;
  QList<UIBulkRowStatus> statuses;  // one per row, once checked
  QString summary;                  // "193 of 200 rows ready"
  std::function<void()> onUpload;   // none while no row is ready
  std::function<void()> onSaveProblems;  // none while no row has a problem
  std::function<void()> onRetryProducts;  // shown as "Retry" while the catalogue could not be fetched
};

class UIBulkUpload : public QWidget {
  Q_OBJECT
 public:
  explicit UIBulkUpload(UIBulkUploadInputs inputs, QWidget* parent = nullptr);
  // Takes the page's new inputs; the table keeps its scroll position when only statuses changed.
  void setInputs(UIBulkUploadInputs inputs);

  // The rows shown (empty shows the guide).
  const platform::CsvRows& items() const { return items_; }
  bool showsGuide() const;
  QTableView* table() const { return table_; }
  const BulkRowsModel* model() const { return model_; }

 private:
  void refresh();

  UIBulkUploadInputs inputs_;
  platform::CsvRows items_;
  QStackedLayout* pages_;
  QWidget* guide_;
  QWidget* tablePage_;
  QLabel* fileName_;
  QLabel* summary_;
  QPushButton* saveProblems_;
  QPushButton* retry_;
  QPushButton* upload_;
  QTableView* table_;
  BulkRowsModel* model_;
};

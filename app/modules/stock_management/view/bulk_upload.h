#pragma once
// "/bulkupload": a stock file picked, read and checked against the catalogue off the UI thread, its
// rows shown with their statuses, and the ready rows added to the branch's stock in requests of at
// most 5,000 lines (each its own transaction on the backend).

#include "app/modules/stock_management/model/bulk_stock_check.h"
#include "app/modules/stock_management/view/pick_csv.h"
#include "platform/csv_file.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>

class ProviderContainer;
class UIBulkUpload;
struct UIBulkUploadInputs;

class BulkUploadPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kLinesPerRequest = 5000;
  // Files above this size are refused before they are read.
  static constexpr qint64 kLargestFileBytes = 50LL * 1024 * 1024;

  BulkUploadPage(ProviderContainer& container, PickCsv pickCsv = pickCsvFile, QWidget* parent = nullptr);

  UIBulkUpload* screen() const { return screen_; }
  const std::optional<platform::CsvRows>& rows() const { return rows_; }
  const std::optional<QString>& fileName() const { return fileName_; }
  const std::optional<BulkStockCheck>& check() const { return check_; }
  bool isChecking() const { return checking_; }
  bool isUploading() const { return uploading_; }

  // Asks for a file, reads it and shows its rows; the checks follow once the catalogue is here.
  QCoro::Task<> onPick();
  // Sends the ready rows.
  QCoro::Task<> upload();
  // Writes the rows that could not go beside the picked file.
  QCoro::Task<> saveProblems();
  // Requests of fewer lines, for tests.
  void setLinesPerRequest(int lines) { linesPerRequest_ = lines; }

 private:
  void clear();
  void rebuild();
  void checkWhenPossible();
  QCoro::Task<> checkRows();
  UIBulkUploadInputs inputs();
  QString summary() const;

  ProviderContainer& container_;
  PickCsv pickCsv_;
  UIBulkUpload* screen_;
  std::optional<platform::CsvRows> rows_;
  std::optional<QString> fileName_;
  QString path_;
  std::optional<BulkStockCheck> check_;
  quint64 fileNumber_ = 0;  // numbers each file read, so a check of an older file is dropped
  bool checking_ = false;
  bool uploading_ = false;
  int linesPerRequest_ = kLinesPerRequest;
};

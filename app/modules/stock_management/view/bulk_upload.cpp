/*
 * Takes a CSV file of stock lines from picking to upload. The file is read on a worker, its rows
 * are checked against the catalogue on a worker as soon as both are there, and the ready rows are
 * then sent in chunks through the stock service. fileNumber_ ties this together: it goes up with
 * each file picked or cleared, and work begun for an earlier number drops its result or stops.
 * What the screen shows and offers is worked out afresh by inputs() at each rebuild(), so a change
 * to the fields has to be followed by one.
 */
#include "app/modules/stock_management/view/bulk_upload.h"

#include "app/modules/app/view/failure_toast.h"
#include "app/modules/stock_management/model/bulk_problem_rows.h"
#include "app/modules/stock_management/service/stock_management_notifier.h"
#include "app_ui/src/shared/placeholder/loading_overlay.h"
#include "app_ui/src/shared/placeholder/toast.h"
#include "app_ui/src/sreens/stock_ui/bulk_upload_ui.h"
#include "platform/launch.h"
#include "platform/lifetime.h"
#include "platform/off_thread.h"

#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>

namespace {

// A stock file could not be read; the text says why, naming the file.
class StockFileUnreadable : public std::runtime_error {
 public:
  explicit StockFileUnreadable(const QString& why) : std::runtime_error(why.toStdString()) {}
};

// Runs on a worker, so it reports a failure by throwing a text for onPick to show, and touches no
// widget. The size is tested before readAll so that a file over the limit is never loaded into
// memory.
platform::CsvRows readStockFile(const QString& path, const QString& name) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw StockFileUnreadable(QStringLiteral("Unable to read ") + name + QStringLiteral(": ") + file.errorString());
  if (file.size() > BulkUploadPage::kLargestFileBytes)
    throw StockFileUnreadable(name + QStringLiteral(" is ") + groupedCount(file.size() / (1024 * 1024)) +
                              QStringLiteral(" MB; a stock file may have at most 50 MB"));
  try {
    return platform::readCsv(file.readAll());
  } catch (const platform::CsvNotText&) {
    throw StockFileUnreadable(name + QStringLiteral(" is not UTF-8 text: save it as CSV (UTF-8) and pick it again"));
  }
}

// The order of the tests matters. The header row is settled first, as it has no status to show; a
// row the check does not cover yet is waiting; and added is asked before ready, so a row already
// sent reads "Added".
UIBulkRowStatus shownStatus(const BulkStockCheck* check, qsizetype row) {
  using Kind = UIBulkRowStatus::Kind;
  if (check && check->firstRowIsHeader && row == 0) return {Kind::none, QStringLiteral("Status")};
  if (!check || row >= check->rows.size()) return {Kind::waiting, QStringLiteral("Checking…")};
  const BulkRowStatus& status = check->rows[row];
  if (status.added) return {Kind::added, QStringLiteral("Added")};
  if (status.ready()) return {Kind::ready, QStringLiteral("Ready")};
  return {Kind::problem, status.problem};
}

// "rows 5,002 to 10,001": file row numbers as a spreadsheet shows them.
QString fileRows(const QList<int>& rowIndexes) {
  // Only the first and last index are used, so the list must not be empty, and rows between them
  // that are not in the list fall inside the range as well. Indexes count from 0, hence the + 1.
  return QStringLiteral("rows ") + groupedCount(rowIndexes.front() + 1) + QStringLiteral(" to ") +
         groupedCount(rowIndexes.back() + 1);
}

}  // namespace

BulkUploadPage::BulkUploadPage(ProviderContainer& container, PickCsv pickCsv, QWidget* parent)
    : QWidget(parent), container_(container), pickCsv_(std::move(pickCsv)) {
  setObjectName(QStringLiteral("BulkUploadPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // No file is picked yet, so inputs() returns early with just the pick and clear actions.
  screen_ = new UIBulkUpload(inputs(), this);
  layout->addWidget(screen_);
  container_.watch(stockManageMentServiceProvider, this, [this] {
    // The catalogue may arrive after the file was picked; this is where the waiting check then
    // starts.
    checkWhenPossible();
    rebuild();
  });
  platform::launch(container_.read(stockManageMentServiceProvider)->initAllStock(), "catalogue for a stock file");
}

QCoro::Task<> BulkUploadPage::onPick() {
  auto self = platform::alive(this);
  const std::optional<QString> path = pickCsv_(this);
  // The page may have been destroyed while the picker was open, so `self` is tested before any
  // member is touched.
  if (!self || !path) co_return;
  const QString name = QFileInfo(*path).fileName();
  platform::CsvRows rows;
  // Named, not written inside the co_await (see platform/off_thread.h).
  auto read = [path = *path, name] { return readStockFile(path, name); };
  try {
    rows = co_await platform::offThread(std::move(read));
  } catch (const StockFileUnreadable& unreadable) {
    if (self) showToast(this, QString::fromStdString(unreadable.what()));
    co_return;
  }
  if (!self) co_return;
  ++fileNumber_;
  path_ = *path;
  fileName_ = name;
  rows_ = std::move(rows);
  check_.reset();
  // A check of the previous file may still be running. Clearing the flag lets the new file's check
  // start beside it, and checkRows drops the old result by its file number.
  checking_ = false;
  checkWhenPossible();
  rebuild();
}

void BulkUploadPage::clear() {
  ++fileNumber_;
  rows_.reset();
  fileName_.reset();
  check_.reset();
  checking_ = false;
  rebuild();
}

void BulkUploadPage::checkWhenPossible() {
  // Called on service changes as well as after a pick, so it must do nothing while a check is
  // running or already done.
  if (!rows_ || rows_->isEmpty() || check_ || checking_) return;
  if (!container_.read(stockManageMentServiceProvider)->state().allProductsData.dataOrNull()) return;
  checking_ = true;
  platform::launch(checkRows(), "stock file check");
}

QCoro::Task<> BulkUploadPage::checkRows() {
  auto self = platform::alive(this);
  const quint64 file = fileNumber_;
  // The catalogue and rows_ are read untested: checkWhenPossible has just seen both. The worker
  // gets its own copies, since the page may take another file while it runs.
  ProductList products = *container_.read(stockManageMentServiceProvider)->state().allProductsData.dataOrNull();
  auto work = [rows = *rows_, products = std::move(products)] {
    const CatalogueLookup catalogue(products);
    return checkStockRows(rows, catalogue);
  };
  BulkStockCheck check = co_await platform::offThread(std::move(work));
  if (!self || file != fileNumber_) co_return;  // another file (or none) was picked meanwhile
  checking_ = false;
  check_ = std::move(check);
  rebuild();
}

// Sends the chunks one after another and stops at the first that fails. With 12,000 ready rows in
// chunks of 5,000, a refusal of the second leaves the first marked added, the second not added and
// the last 2,000 not sent.
QCoro::Task<> BulkUploadPage::upload() {
  if (!check_ || uploading_) co_return;
  auto self = platform::alive(this);
  const quint64 file = fileNumber_;
  // Watched, not held: a service discarded meanwhile (sign-out, branch switch) must not be kept alive.
  const QPointer<StockManageMentNotifier> uploadingTo = container_.read(stockManageMentServiceProvider).get();
  const QList<QList<int>> chunks = check_->readyChunks(linesPerRequest_);
  uploading_ = true;
  loading(this);
  rebuild();
  qint64 added = 0;
  for (qsizetype chunk = 0; chunk < chunks.size(); ++chunk) {
    std::exception_ptr failure;
    std::optional<QCoro::Task<>> adding;
    // The service is looked up again for each chunk, and `current` goes out of scope before the
    // co_await below, so the upload holds no reference to it while waiting.
    if (auto current = container_.read(stockManageMentServiceProvider); uploadingTo && current.get() == uploadingTo)
      adding = current->addStock(check_->linesOf(chunks[chunk]));
    else  // the rest is not sent for another branch or user
      failure = std::make_exception_ptr(std::runtime_error("The session changed during the upload"));
    if (adding) {
      try {
        co_await std::move(*adding);
      } catch (...) {
        failure = std::current_exception();
      }
    }
    if (!self) co_return;
    // check_ may by now be empty or belong to another file, so these chunks must not be marked in
    // it.
    if (file != fileNumber_) break;
    if (!failure) {
      check_->markAdded(chunks[chunk]);
      added += chunks[chunk].size();
      continue;
    }
    // Both kinds of failure, a refused request and a changed session, arrive here as `failure` and
    // share one way out.
    const QString reason = refusalReason(failure).value_or(QStringLiteral("the upload failed"));
    check_->markNotAdded(chunks[chunk], QStringLiteral("Not added: ") + reason);
    for (qsizetype later = chunk + 1; later < chunks.size(); ++later)
      check_->markNotAdded(chunks[later], QStringLiteral("Not sent: ") + fileRows(chunks[chunk]) +
                                              QStringLiteral(" were refused first"));
    // Has to be cleared before rebuild(), because inputs() offers the upload only while it is
    // false.
    uploading_ = false;
    closeLoading(this);
    rebuild();
    const QString text = added == 0 ? QStringLiteral("Unable to upload stock")
                                     : groupedCount(added) + QStringLiteral(" stock lines added; ") + fileRows(chunks[chunk]) +
                                           QStringLiteral(" and after were not");
    showFailureToast(this, text, failure);
    co_return;
  }
  uploading_ = false;
  closeLoading(this);
  rebuild();
  showToast(this, groupedCount(added) + (added == 1 ? QStringLiteral(" stock line added") : QStringLiteral(" stock lines added")));
}

QCoro::Task<> BulkUploadPage::saveProblems() {
  if (!rows_ || !check_) co_return;
  auto self = platform::alive(this);
  // The path and table are worked out before the wait and copied into the worker's lambda, so
  // picking another file meanwhile does not alter what is written.
  const QString path = problemRowsPath(path_);
  const QList<QStringList> table = problemRowsTable(*rows_, *check_);
  auto write = [path, table] {
    QFile file(path);
    // QFile buffers what it is given, so a full disk may show only at the flush. The lambda
    // returns an empty text for success and the file's error otherwise.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(platform::writeCsv(table)) < 0 ||
        !file.flush())
      return file.errorString();
    return QString();
  };
  const QString failure = co_await platform::offThread(std::move(write));
  if (!self) co_return;
  if (!failure.isEmpty()) {
    showToast(this, QStringLiteral("Unable to save ") + path + QStringLiteral(": ") + failure);
    co_return;
  }
  // The table's first row is not counted: a table of four rows is reported as three saved.
  const qsizetype count = table.size() - 1;
  showToast(this, QStringLiteral("Saved ") + groupedCount(count) + (count == 1 ? QStringLiteral(" row to ") : QStringLiteral(" rows to ")) +
                      path);
}

QString BulkUploadPage::summary() const {
  if (!check_) {
    const auto& catalogue = container_.read(stockManageMentServiceProvider)->state().allProductsData;
    // Without a catalogue no check can start, so the failure is shown in place of a "Checking"
    // that would not end.
    if (catalogue.hasError()) return QStringLiteral("Unable to load products");
    return QStringLiteral("Checking rows…");
  }
  qsizetype added = 0;
  for (const BulkRowStatus& row : check_->rows) added += row.added ? 1 : 0;
  QString text = groupedCount(check_->readyCount) + QStringLiteral(" of ") + groupedCount(check_->stockRowCount()) +
                 QStringLiteral(" rows ready");
  if (added > 0) text += QStringLiteral(" · ") + groupedCount(added) + QStringLiteral(" added");
  return text;
}

// An action that cannot run now is left unset: no upload while one is running or when no row is
// ready, and no saving of problems when no row has one.
UIBulkUploadInputs BulkUploadPage::inputs() {
  UIBulkUploadInputs inputs;
  inputs.onPick = [this] { platform::launch(onPick(), "stock file pick"); };
  inputs.onClear = [this] { clear(); };
  inputs.rows = rows_;
  inputs.fileName = fileName_;
  if (!rows_) return inputs;
  const BulkStockCheck* check = check_ ? &*check_ : nullptr;
  inputs.statuses.reserve(rows_->size());
  bool problems = false;
  for (qsizetype i = 0; i < rows_->size(); ++i) {
    inputs.statuses.push_back(shownStatus(check, i));
    problems = problems || inputs.statuses.back().kind == UIBulkRowStatus::Kind::problem;
  }
  inputs.summary = summary();
  if (check && check->readyCount > 0 && !uploading_)
    inputs.onUpload = [this] { platform::launch(upload(), "stock file upload"); };
  if (problems) inputs.onSaveProblems = [this] { platform::launch(saveProblems(), "stock file problems"); };
  // Offered only while the rows are unchecked; once a check exists, a failed catalogue fetch no
  // longer matters to it.
  if (!check && container_.read(stockManageMentServiceProvider)->state().allProductsData.hasError())
    inputs.onRetryProducts = [this] {
      platform::launch(container_.read(stockManageMentServiceProvider)->initAllStock(), "catalogue for a stock file");
    };
  return inputs;
}

void BulkUploadPage::rebuild() { screen_->setInputs(inputs()); }

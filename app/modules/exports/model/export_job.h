#pragma once
// One CSV export: what it counts, its header and the rows it produces. The rows are produced and written
// off the window's thread, so a job owns everything it reads (lists are shared, never copied).

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <stdexcept>

// Receives the rows of a job, in file order.
using ExportRowSink = std::function<void(const QStringList& cells)>;

struct ExportJob {
  QString what;        // "stock lines": the finished message counts these
  QStringList header;  // the first row
  qint64 expectedRows = 0;  // for the progress; the rows actually produced are what counts
  std::function<void(const ExportRowSink& write)> rows;
};

// Shared between the window, which reads and cancels, and the thread that writes.
struct ExportProgress {
  std::atomic<qint64> rowsWritten{0};
  std::atomic<bool> cancelled{false};
};

class ExportCancelled : public std::runtime_error {
 public:
  ExportCancelled() : std::runtime_error("Export cancelled") {}
};

// Writes the job to `path` (header first) through a temporary file that takes the name only when every
// row is written. Throws platform::CsvWriteFailed or ExportCancelled, leaving no file either way.
// Answers the number of rows after the header.
qint64 writeExport(const ExportJob& job, const QString& path, ExportProgress& progress);

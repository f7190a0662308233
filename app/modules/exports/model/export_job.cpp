/*
 * Streams a job's rows into a CSV file, checking for cancellation before each row and counting
 * each one written.
 */
#include "app/modules/exports/model/export_job.h"

#include "platform/csv_file.h"

qint64 writeExport(const ExportJob& job, const QString& path, ExportProgress& progress) {
  platform::CsvFileWriter file(path);
  file.writeRow(job.header);
  qint64 written = 0;
  const ExportRowSink write = [&](const QStringList& cells) {
    if (progress.cancelled.load(std::memory_order_relaxed)) throw ExportCancelled();
    file.writeRow(cells);
    progress.rowsWritten.store(++written, std::memory_order_relaxed);
  };
  if (job.rows) job.rows(write);
  // Catches a cancel that came after the last row, before the commit puts the file in place.
  if (progress.cancelled.load()) throw ExportCancelled();
  file.commit();
  return written;
}

/*
 * Writes one row per backup run and answers two questions from those rows: when a backup last
 * succeeded, and how the newest run went.
 */
#include "server/store/backup_run_store.h"

#include "server/store/row_reader.h"

namespace selvarinex::server {

void BackupRunStore::record(const BackupRun& run) {
  const int succeeded = run.succeeded ? 1 : 0;
  // An empty reason is stored as NULL, and lastRun turns NULL back into an empty string.
  Nullable<std::string> failure(run.failure.empty() ? std::nullopt : std::optional<std::string>(run.failure));
  connection_.sql() << "INSERT INTO backup_runs (started_at, finished_at, succeeded, archive, failure)"
                       " VALUES (:started, :finished, :succeeded, :archive, :failure)",
      soci::use(run.startedAtMs), soci::use(run.finishedAtMs), soci::use(succeeded), soci::use(run.archive),
      soci::use(failure.value, failure.indicator);
}

std::optional<long long> BackupRunStore::lastSuccessAt() {
  // MAX without GROUP BY yields one row even when nothing matches, so no got_data check is needed;
  // its NULL becomes the empty optional.
  soci::row row;
  connection_.sql() << "SELECT MAX(finished_at) FROM backup_runs WHERE succeeded = 1", soci::into(row);
  return RowReader(row).optionalInteger();
}

std::optional<BackupRun> BackupRunStore::lastRun() {
  soci::row row;
  // The id breaks ties between runs that finished in the same millisecond.
  connection_.sql() << "SELECT started_at, finished_at, succeeded, archive, failure FROM backup_runs"
                       " ORDER BY finished_at DESC, id DESC LIMIT 1",
      soci::into(row);
  if (!connection_.sql().got_data()) return std::nullopt;
  RowReader read(row);
  BackupRun run;
  run.startedAtMs = read.integer();
  run.finishedAtMs = read.integer();
  run.succeeded = read.flag();
  run.archive = read.text();
  run.failure = read.optionalText().value_or("");
  return run;
}

}  // namespace selvarinex::server

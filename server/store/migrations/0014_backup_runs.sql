-- Every backup taken, by a serving process's schedule, the systemd timer or an operator: when it
-- started and ended, whether it was whole and where it went (or why it failed). Every process reads
-- the last one for /metrics, and the schedule of several processes skips a backup another one took.
CREATE TABLE backup_runs (
  id {{ID}},
  started_at BIGINT NOT NULL,
  finished_at BIGINT NOT NULL,
  succeeded INTEGER NOT NULL,
  archive TEXT NOT NULL,
  failure TEXT
);
CREATE INDEX backup_runs_by_end ON backup_runs (succeeded, finished_at);

#pragma once
// The counter's sales outbox: one SQLite file (Qt SQL) beside the session store. A sale is written,
// in one transaction, before anything is sent, so neither a dropped connection nor a crash loses it.
//
// Every call runs on the window's thread. That is deliberate and cheap: a new sale is one row in one
// transaction, flushed to disk at commit (WAL journal, synchronous=FULL: one append and one flush,
// a few milliseconds, under the checkout's loading overlay); a status change touches one row by its
// key and is not flushed (lost to a power cut, the sale is only sent again and recorded once); the
// one read, at sign-in, lists the unsent sales of one user and branch through an index. Sent sales
// older than 30 days are pruned when the file is opened, so the file stays small.

#include "app/modules/networking/apis/custom_exception.h"
#include "app/modules/sales_outbox/model/outbox_sale.h"

#include <QString>

// The outbox file could not be opened or written: the sale is not taken, and the message says why.
class SalesOutboxUnavailable : public CustomException {
 public:
  explicit SalesOutboxUnavailable(QString message);
};

class SalesOutboxStore {
 public:
  // Opens (or creates) the file. A file that cannot be opened leaves the store unusable: every
  // call then throws SalesOutboxUnavailable naming the cause (see openError()).
  explicit SalesOutboxStore(QString filePath);
  ~SalesOutboxStore();
  SalesOutboxStore(const SalesOutboxStore&) = delete;
  SalesOutboxStore& operator=(const SalesOutboxStore&) = delete;

  // "sales_outbox.sqlite" in the session store's folder.
  static QString defaultFilePath();

  const QString& filePath() const { return filePath_; }
  const QString& openError() const { return openError_; }

  // Writes a new sale (queued); its seq is filled in. Throws SalesOutboxUnavailable.
  void add(OutboxSale& sale);
  void markSent(const QString& clientSaleId);
  void markRefused(const QString& clientSaleId, const QString& reason);
  void markSoldOffline(const QString& clientSaleId);
  // The sales of this user and branch the backend has not recorded, oldest first: those still
  // queued, and those it refused after the counter had already sold them.
  OutboxSales unsent(qint64 userId, qint64 branchId) const;

 private:
  void ensureOpen() const;
  void update(const char* sql, const QString& clientSaleId, const QVariant& extra = {});

  QString filePath_;
  QString connection_;  // flushes each commit: new sales
  QString relaxed_;     // does not wait for the disk: status changes
  QString openError_;
};

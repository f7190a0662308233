/*
 * Keeps sales in one SQLite table reached through two connections: inserts and reads use the one
 * that flushes at commit, status changes the one that does not. A database failure while opening
 * is not thrown but kept as text, and ensureOpen() throws it at the start of each later read or
 * write. A sale has to be added before its status can change, because the updates find rows by
 * client sale id and pass silently over an id that is not there. unsent() then rebuilds the list
 * from whatever statuses the updates left.
 */
#include "app/modules/sales_outbox/model/sales_outbox_store.h"

#include "app/modules/local_storage/storage.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

SalesOutboxUnavailable::SalesOutboxUnavailable(QString message) : CustomException(std::move(message), QString()) {}

namespace {

// 2,592,000,000 ms does not fit a 32-bit int, so the LL keeps the whole product in 64 bits.
constexpr qint64 kKeepSentMs = 30LL * 24 * 60 * 60 * 1000;

const char* statusText(OutboxSale::Status status) {
  switch (status) {
    case OutboxSale::Status::queued:
      return "queued";
    case OutboxSale::Status::sent:
      return "sent";
    case OutboxSale::Status::refused:
      return "refused";
  }
  return "queued";
}

// Text that is not recognised reads as queued, so such a sale is sent again rather than dropped
// from the sending.
OutboxSale::Status statusFrom(const QString& text) {
  if (text == QLatin1String("sent")) return OutboxSale::Status::sent;
  if (text == QLatin1String("refused")) return OutboxSale::Status::refused;
  return OutboxSale::Status::queued;
}

[[noreturn]] void failOutbox(const QString& what, const QSqlError& error) {
  throw SalesOutboxUnavailable(QStringLiteral("Unable to keep the sale on this computer (%1: %2)")
                                   .arg(what, error.text().trimmed()));
}

void execOutbox(QSqlQuery& query, const QString& what) {
  if (!query.exec()) failOutbox(what, query.lastError());
}

void execText(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery query(db);
  if (!query.exec(sql)) failOutbox(sql.section(QLatin1Char(' '), 0, 1), query.lastError());
}

}  // namespace

// Qt keeps connections in a process-wide registry by name, and adding a name twice replaces the
// earlier connection. The UUID keeps two stores in one process, even on the same file, from taking
// each other's.
SalesOutboxStore::SalesOutboxStore(QString filePath)
    : filePath_(std::move(filePath)),
      connection_(QStringLiteral("sales_outbox_") + QUuid::createUuid().toString()),
      relaxed_(connection_ + QStringLiteral("_relaxed")) {
  QDir().mkpath(QFileInfo(filePath_).absolutePath());
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  db.setDatabaseName(filePath_);
  QSqlDatabase relaxed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), relaxed_);
  relaxed.setDatabaseName(filePath_);
  // If the first open fails the second is not tried, so the connection that is not open is the one
  // holding the error.
  if (!db.open() || !relaxed.open()) {
    openError_ = QStringLiteral("Unable to open the sales outbox %1: %2")
                     .arg(filePath_, (db.isOpen() ? relaxed : db).lastError().text());
    return;
  }
  try {
    // WAL mode is recorded in the database file and so holds for both connections, while
    // synchronous and busy_timeout belong to a single connection and are set on each.
    execText(db, QStringLiteral("PRAGMA journal_mode=WAL"));
    execText(db, QStringLiteral("PRAGMA synchronous=FULL"));
    // The two connections can meet each other's locks; a blocked statement waits up to 5 seconds
    // before it fails.
    execText(db, QStringLiteral("PRAGMA busy_timeout=5000"));
    // A status change lost to a power cut only means the sale is sent again, and recorded once:
    // it need not wait for the disk.
    execText(relaxed, QStringLiteral("PRAGMA synchronous=NORMAL"));
    execText(relaxed, QStringLiteral("PRAGMA busy_timeout=5000"));
    // AUTOINCREMENT never hands out a seq again, even after pruning, so ordering by seq stays the
    // order of insertion. UNIQUE makes a second insert of the same client sale id fail, and its
    // index serves the updates that look a sale up by that id.
    execText(db, QStringLiteral(
                     "CREATE TABLE IF NOT EXISTS pos_sales ("
                     " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                     " client_sale_id TEXT NOT NULL UNIQUE,"
                     " user_id INTEGER NOT NULL,"
                     " branch_id INTEGER NOT NULL,"
                     " sold_at_ms INTEGER NOT NULL,"
                     " body BLOB NOT NULL,"
                     " labels TEXT NOT NULL,"
                     " status TEXT NOT NULL,"
                     " reason TEXT NOT NULL DEFAULT '',"
                     " sold_offline INTEGER NOT NULL DEFAULT 0)"));
    execText(db, QStringLiteral("CREATE INDEX IF NOT EXISTS pos_sales_owner ON pos_sales (user_id, branch_id, status)"));
    QSqlQuery prune(db);
    // Queued and refused sales stay however old they are; only a recorded sale may be deleted.
    prune.prepare(QStringLiteral("DELETE FROM pos_sales WHERE status = 'sent' AND sold_at_ms < ?"));
    prune.addBindValue(QDateTime::currentMSecsSinceEpoch() - kKeepSentMs);
    execOutbox(prune, QStringLiteral("prune"));
  } catch (const SalesOutboxUnavailable& failed) {
    openError_ = failed.message();
    db.close();
    relaxed.close();
  }
}

SalesOutboxStore::~SalesOutboxStore() {
  for (const QString& name : {connection_, relaxed_}) {
    {
      // The handle must go out of scope before removeDatabase(), which otherwise warns that the
      // connection is still in use. Passing false fetches the connection without opening it.
      QSqlDatabase db = QSqlDatabase::database(name, false);
      if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(name);
  }
}

QString SalesOutboxStore::defaultFilePath() {
  const QString folder = LocalStorage::instance().isInitialized()
                             ? LocalStorage::instance().nosql().preferences().directory()
                             : platform::preferencesDirectory();
  return QDir(folder).filePath(QStringLiteral("sales_outbox.sqlite"));
}

void SalesOutboxStore::ensureOpen() const {
  if (!openError_.isEmpty()) throw SalesOutboxUnavailable(openError_);
}

// Returns only once the commit has succeeded, so a caller may send the sale as soon as this comes
// back. Every failure throws and leaves no row behind.
void SalesOutboxStore::add(OutboxSale& sale) {
  ensureOpen();
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  if (!db.transaction()) failOutbox(QStringLiteral("begin"), db.lastError());
  QSqlQuery insert(db);
  insert.prepare(QStringLiteral(
      "INSERT INTO pos_sales (client_sale_id, user_id, branch_id, sold_at_ms, body, labels, status, reason,"
      " sold_offline) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  insert.addBindValue(sale.clientSaleId);
  insert.addBindValue(sale.userId);
  insert.addBindValue(sale.branchId);
  insert.addBindValue(sale.soldAt.toMSecsSinceEpoch());
  insert.addBindValue(sale.body);
  insert.addBindValue(QString::fromStdString(sale.labels.dump()));
  insert.addBindValue(QString::fromLatin1(statusText(sale.status)));
  insert.addBindValue(sale.reason.isNull() ? QStringLiteral("") : sale.reason);  // a null text binds NULL
  insert.addBindValue(sale.soldOffline ? 1 : 0);
  if (!insert.exec()) {
    // Copied before the rollback, which can overwrite the connection's last error; the message
    // should name the original cause.
    const QSqlError error = insert.lastError();
    db.rollback();
    failOutbox(QStringLiteral("write"), error);
  }
  sale.seq = insert.lastInsertId().toLongLong();
  if (!db.commit()) {
    const QSqlError error = db.lastError();
    db.rollback();
    failOutbox(QStringLiteral("commit"), error);
  }
}

// Values bind by position: `extra`, when given, goes first, so its placeholder must stand before
// the one for client_sale_id in the SQL. An invalid QVariant, the default, means the statement has
// the id alone.
void SalesOutboxStore::update(const char* sql, const QString& clientSaleId, const QVariant& extra) {
  ensureOpen();
  QSqlQuery query(QSqlDatabase::database(relaxed_, false));
  query.prepare(QString::fromLatin1(sql));
  if (extra.isValid()) query.addBindValue(extra);
  query.addBindValue(clientSaleId);
  execOutbox(query, QStringLiteral("update"));
}

// Has no condition on the old status, so a sale marked refused still becomes sent when a success
// arrives later.
void SalesOutboxStore::markSent(const QString& clientSaleId) {
  update("UPDATE pos_sales SET status = 'sent' WHERE client_sale_id = ?", clientSaleId);
}

void SalesOutboxStore::markRefused(const QString& clientSaleId, const QString& reason) {
  // A sale the backend already recorded stays recorded, whatever a late answer says.
  update("UPDATE pos_sales SET status = 'refused', reason = ? WHERE client_sale_id = ? AND status <> 'sent'",
         clientSaleId, reason);
}

void SalesOutboxStore::markSoldOffline(const QString& clientSaleId) {
  update("UPDATE pos_sales SET sold_offline = 1 WHERE client_sale_id = ?", clientSaleId);
}

// A refused sale is listed only if it was sold offline. Sales already marked by the other
// connection are seen here, since each update commits on its own.
OutboxSales SalesOutboxStore::unsent(qint64 userId, qint64 branchId) const {
  ensureOpen();
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.prepare(QStringLiteral(
      "SELECT seq, client_sale_id, sold_at_ms, body, labels, status, reason, sold_offline FROM pos_sales"
      " WHERE user_id = ? AND branch_id = ? AND (status = 'queued' OR (status = 'refused' AND sold_offline = 1))"
      " ORDER BY seq"));
  query.addBindValue(userId);
  query.addBindValue(branchId);
  execOutbox(query, QStringLiteral("read"));
  OutboxSales sales;
  while (query.next()) {
    OutboxSale sale;
    sale.seq = query.value(0).toLongLong();
    sale.clientSaleId = query.value(1).toString();
    sale.userId = userId;
    sale.branchId = branchId;
    sale.soldAt = QDateTime::fromMSecsSinceEpoch(query.value(2).toLongLong(), Qt::UTC);
    sale.body = query.value(3).toByteArray();
    // Unreadable labels give a discarded value instead of an exception, so one bad row does not
    // stop the whole list from loading.
    sale.labels = Json::parse(query.value(4).toString().toStdString(), nullptr, false);
    sale.status = statusFrom(query.value(5).toString());
    sale.reason = query.value(6).toString();
    sale.soldOffline = query.value(7).toInt() != 0;
    sales.push_back(std::move(sale));
  }
  return sales;
}

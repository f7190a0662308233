#pragma once
// A counter sale as the outbox keeps it: the request body exactly as it is (and will again be) sent,
// who made it, where, when, and how far it got.

#include "configuration/src/json_read.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <vector>

struct OutboxSale {
  enum class Status { queued, sent, refused };

  qint64 seq = 0;          // the outbox's own order: sales are sent oldest first
  QString clientSaleId;    // the "client_sale_id" in the body; the backend records a sale once per id
  qint64 userId = 0;       // only this user's session ever sends it
  qint64 branchId = 0;     // sent as X-Branch-Id of this branch
  QDateTime soldAt;        // the instant at the till (UTC), the body's "sold_at"
  QByteArray body;         // the body of POST "/pos/place", keys in the backend's order
  Json labels;             // [{"name", "brand"}] per line, for the history while the backend has no record
  Status status = Status::queued;
  QString reason;          // the backend's reason for a refusal
  bool soldOffline = false;  // the counter already reported the sale done: the goods have left

  bool isQueued() const { return status == Status::queued; }
};

using OutboxSales = std::vector<OutboxSale>;

// "sold_at" as the backend reads it: UTC with milliseconds and "Z" ("2026-12-16T09:14:03.120Z").
QString soldAtText(const QDateTime& instant);

// The body of a sale with "client_sale_id" and "sold_at" added after the existing keys.
Json withSaleIdentity(Json body, const QString& clientSaleId, const QDateTime& soldAt);

// Units of each stock line (by "stock_id") in the queued sales the counter has already completed
// offline: gone from the shelf, not yet from the backend's stock. A sale still at its checkout counts
// once the backend has it, through the stock list fetched after it.
QHash<qint64, qint64> unitsWaiting(const OutboxSales& sales);

// How many of `sales` are still queued.
int waitingCount(const OutboxSales& sales);

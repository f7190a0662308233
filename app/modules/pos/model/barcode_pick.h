#pragma once
// What a scanned code puts into the counter's cart. Of the branch's lines of the product carrying the
// code, the one to sell from is the one that can sell (priced, not expired, units left beyond those
// already in the cart) that expires first; a line without an expiry comes last.

#include "configuration/src/data_models/stocks_data.h"

#include <QDateTime>
#include <QString>

#include <optional>

struct BarcodePick {
  // The cart line to put in: one unit of a line not in the cart yet, or the cart's line with one unit
  // more. None when nothing can be sold (then `message` says why).
  std::optional<StockData> cartLine;
  bool alreadyInCart = false;
  QString message;  // the toast: what was added, or why nothing was
};

BarcodePick pickForBarcode(const QString& code, const StockList& stock, const StockList& cart, const QDateTime& now);

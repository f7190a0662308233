#pragma once
// A counter sale the backend has not recorded yet, as the history shows it: under the day it was
// sold, marked "Not synced", or with the backend's reason once it refused it.

#include "configuration/src/orders/data_order_model.h"

#include <QString>

#include <optional>
#include <vector>

struct UnsentSale {
  QString key;                     // stays the same while the sale waits
  DataOrderItem sale;              // no number yet; dated at the till
  std::optional<QString> refusal;  // the backend's reason, once it refused the sale

  // The same sale in the same standing (the history need not be rebuilt).
  bool sameAs(const UnsentSale& other) const { return key == other.key && refusal == other.refusal; }
};

// Oldest first.
using UnsentSales = std::vector<UnsentSale>;

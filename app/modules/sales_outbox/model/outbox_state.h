#pragma once
// The outbox service's state: the sales of the signed-in user and branch that the backend has not
// recorded, oldest first (see SalesOutboxStore::unsent).

#include "app/modules/sales_outbox/model/outbox_sale.h"

struct OutboxState {
  OutboxSales unsent;

  // The sales still on their way ("N sales waiting to sync").
  int waiting() const { return waitingCount(unsent); }
};

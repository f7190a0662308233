#pragma once
// How a counter sale ended at the checkout. A refusal is not an outcome: it throws the backend's
// BadRequestException, as an online sale always did.

enum class SaleOutcome {
  sent,          // the backend recorded it
  savedOffline,  // kept in the outbox; it is sent when the backend can be reached
};

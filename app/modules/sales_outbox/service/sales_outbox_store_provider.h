#pragma once
// The outbox file, opened once per registry beside the session store.

#include "app/modules/sales_outbox/model/sales_outbox_store.h"
#include "platform/provider.h"

#include <memory>

inline const Provider<SalesOutboxStore> salesOutboxStoreProvider{"salesOutboxStoreProvider", [](Ref&) {
  return std::make_shared<SalesOutboxStore>(SalesOutboxStore::defaultFilePath());
}};

#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "server/store/account_rows.h"  // Audit

namespace selvarinex::server {

// Pieces every answer shape is built from.
template <typename T>
nlohmann::ordered_json orNull(const std::optional<T>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// The four audit keys, first in every record the application reads.
void putAudit(nlohmann::ordered_json& json, const Audit& audit);

}  // namespace selvarinex::server

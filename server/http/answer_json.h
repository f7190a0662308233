#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/http/json_stream.h"
#include "server/store/account_rows.h"  // Audit

namespace selvarinex::server {

// Pieces every answer shape is built from.
template <typename T>
nlohmann::ordered_json orNull(const std::optional<T>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// The four audit keys, first in every record the application reads.
void putAudit(nlohmann::ordered_json& json, const Audit& audit);
void writeAudit(JsonStream& out, const Audit& audit);

// A tree as the answers carry it: compact, UTF-8 as is, invalid UTF-8 replaced by U+FFFD.
std::string dumpedJson(const nlohmann::ordered_json& json);

}  // namespace selvarinex::server

#include "server/store/typed_columns.h"

#include <utility>

namespace selvarinex::server {

void TypedColumns::flag(bool& field) {
  auto& slot = flags_.emplace_back();
  slot.field = &field;
  statement_.exchange(soci::into(slot.value));
}

void TypedColumns::text(std::string& field) {
  auto& slot = texts_.emplace_back();
  slot.field = &field;
  statement_.exchange(soci::into(slot.value, slot.indicator));
}

void TypedColumns::optionalInteger(std::optional<long long>& field) {
  auto& slot = optionalIntegers_.emplace_back();
  slot.field = &field;
  statement_.exchange(soci::into(slot.value, slot.indicator));
}

void TypedColumns::optionalText(std::optional<std::string>& field) {
  auto& slot = optionalTexts_.emplace_back();
  slot.field = &field;
  statement_.exchange(soci::into(slot.value, slot.indicator));
}

void TypedColumns::optionalReal(std::optional<double>& field) {
  auto& slot = optionalReals_.emplace_back();
  slot.field = &field;
  statement_.exchange(soci::into(slot.value, slot.indicator));
}

void TypedColumns::settle() {
  // A NULL leaves the bound value as the previous row had it, so each field is set from the indicator.
  for (auto& slot : flags_) *slot.field = slot.value != 0;
  for (auto& slot : texts_) {
    if (slot.indicator == soci::i_null)
      slot.field->clear();
    else
      *slot.field = std::move(slot.value);
  }
  for (auto& slot : optionalIntegers_)
    *slot.field = slot.indicator == soci::i_null ? std::nullopt : std::optional<long long>(slot.value);
  for (auto& slot : optionalTexts_)
    *slot.field = slot.indicator == soci::i_null ? std::nullopt : std::optional<std::string>(std::move(slot.value));
  for (auto& slot : optionalReals_)
    *slot.field = slot.indicator == soci::i_null ? std::nullopt : std::optional<double>(slot.value);
}

soci::statement preparedStatement(soci::session& sql, const std::string& query) {
  soci::statement statement(sql);
  statement.alloc();
  statement.prepare(query);
  return statement;
}

}  // namespace selvarinex::server

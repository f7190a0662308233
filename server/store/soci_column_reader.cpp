#include <deque>
#include <optional>
#include <utility>

#include "server/store/column_reader.h"

namespace selvarinex::server {

namespace {
// Each column is fetched into a slot of its C++ type with its indicator, then moved into its field.
class SociColumnReader final : public ColumnReader {
 public:
  SociColumnReader(soci::session& sql, const std::string& query) : statement_(sql) {
    statement_.alloc();
    statement_.prepare(query);
  }

  void start(const std::vector<BoundColumn>& columns, const std::vector<long long>& parameters) override {
    for (const auto& column : columns) bind(column);
    parameters_ = parameters;
    for (const auto& parameter : parameters_) statement_.exchange(soci::use(parameter));
    statement_.define_and_bind();
    statement_.execute(false);
  }

  bool next() override {
    if (!statement_.fetch()) return false;
    settle();
    return true;
  }

 private:
  template <typename Value, typename Field>
  struct Slot {
    Value value{};
    soci::indicator indicator = soci::i_ok;
    Field* field = nullptr;
  };

  template <typename Value, typename Field>
  void add(std::deque<Slot<Value, Field>>& slots, void* field, bool withIndicator = true) {
    auto& slot = slots.emplace_back();
    slot.field = static_cast<Field*>(field);
    if (withIndicator)
      statement_.exchange(soci::into(slot.value, slot.indicator));
    else
      statement_.exchange(soci::into(slot.value));
  }

  void bind(const BoundColumn& column) {
    switch (column.kind) {
      case BoundColumn::Kind::Integer: return add(integers_, column.field, false);
      case BoundColumn::Kind::Flag: return add(flags_, column.field, false);
      case BoundColumn::Kind::Text: return add(texts_, column.field);
      case BoundColumn::Kind::OptionalInteger: return add(optionalIntegers_, column.field);
      case BoundColumn::Kind::OptionalText: return add(optionalTexts_, column.field);
      case BoundColumn::Kind::OptionalReal: return add(optionalReals_, column.field);
    }
  }

  void settle() {
    // A NULL leaves the bound value as the previous row had it, so each field is set from the indicator.
    for (auto& slot : integers_) *slot.field = slot.value;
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
      *slot.field =
          slot.indicator == soci::i_null ? std::nullopt : std::optional<std::string>(std::move(slot.value));
    for (auto& slot : optionalReals_)
      *slot.field = slot.indicator == soci::i_null ? std::nullopt : std::optional<double>(slot.value);
  }

  soci::statement statement_;
  std::vector<long long> parameters_;
  // deques: the statement keeps the slots' addresses.
  std::deque<Slot<long long, long long>> integers_;
  std::deque<Slot<int, bool>> flags_;
  std::deque<Slot<std::string, std::string>> texts_;
  std::deque<Slot<long long, std::optional<long long>>> optionalIntegers_;
  std::deque<Slot<std::string, std::optional<std::string>>> optionalTexts_;
  std::deque<Slot<double, std::optional<double>>> optionalReals_;
};
}  // namespace

std::unique_ptr<ColumnReader> sociColumnReader(soci::session& sql, const std::string& query) {
  return std::make_unique<SociColumnReader>(sql, query);
}

}  // namespace selvarinex::server

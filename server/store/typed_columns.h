#pragma once

#include <deque>
#include <optional>
#include <string>

#include <soci/soci.h>

namespace selvarinex::server {

// Binds a query's columns, in SELECT order, to the typed fields of one record, for reading long
// lists: each column is fetched straight into its C++ type (SQLite and PostgreSQL both convert
// INTEGER, BIGINT and DOUBLE PRECISION to it), without soci::row describing and probing every value.
// Offers the same field readers as RowReader, so one field list serves both.
//
//   StockRow line;
//   soci::statement statement = preparedStatement(sql, query);
//   TypedColumns columns(statement);
//   stockFields(columns, line);
//   statement.exchange(soci::use(business)); ...
//   columns.run([&] { lines.push_back(std::move(line)); });
class TypedColumns {
 public:
  explicit TypedColumns(soci::statement& statement) : statement_(statement) {}
  TypedColumns(const TypedColumns&) = delete;
  TypedColumns& operator=(const TypedColumns&) = delete;

  // NULL in a column bound without an optional is an error, as with RowReader (text reads as empty).
  void integer(long long& field) { statement_.exchange(soci::into(field)); }
  void flag(bool& field);
  void text(std::string& field);
  void optionalInteger(std::optional<long long>& field);
  void optionalText(std::optional<std::string>& field);
  void optionalReal(std::optional<double>& field);

  // Executes the statement and calls `onRow` once per row, when the bound record holds it. The record
  // may be moved from in `onRow`: every field is written again for the next row.
  template <typename OnRow>
  void run(OnRow&& onRow) {
    statement_.define_and_bind();
    statement_.execute(false);
    while (statement_.fetch()) {
      settle();
      onRow();
    }
  }

 private:
  template <typename Value, typename Field>
  struct Slot {
    Value value{};
    soci::indicator indicator = soci::i_ok;
    Field* field = nullptr;
  };

  void settle();

  soci::statement& statement_;
  // deques: the statement keeps the slots' addresses.
  std::deque<Slot<int, bool>> flags_;
  std::deque<Slot<std::string, std::string>> texts_;
  std::deque<Slot<long long, std::optional<long long>>> optionalIntegers_;
  std::deque<Slot<std::string, std::optional<std::string>>> optionalTexts_;
  std::deque<Slot<double, std::optional<double>>> optionalReals_;
};

// A statement for `query` on `sql`, prepared and ready for exchange() of its intos and uses.
soci::statement preparedStatement(soci::session& sql, const std::string& query);

}  // namespace selvarinex::server

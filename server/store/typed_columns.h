#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/store/column_reader.h"
#include "server/store/database.h"

namespace selvarinex::server {

// Binds a query's columns, in SELECT order, to the typed fields of one record, for reading long
// lists: each column is read straight into its C++ type, without soci::row describing and probing
// every value. On SQLite the statement is read through SQLite itself (SOCI's fetch around each row
// cost as much as SQLite's own step); on PostgreSQL through SOCI's typed intos. Both give the same
// values: SQLite and PostgreSQL both convert INTEGER, BIGINT and DOUBLE PRECISION to them.
// Offers the same field readers as RowReader, so one field list serves both.
//
//   StockRow line;
//   TypedColumns columns(connection, query);
//   stockFields(columns, line);
//   columns.parameter(business); ...
//   columns.run([&] { lines.push_back(std::move(line)); });
class TypedColumns {
 public:
  TypedColumns(Connection& connection, const std::string& query);
  ~TypedColumns();
  TypedColumns(const TypedColumns&) = delete;
  TypedColumns& operator=(const TypedColumns&) = delete;

  // NULL in a column bound without an optional is an error, as with RowReader (text reads as empty).
  void integer(long long& field) { bind(BoundColumn::Kind::Integer, &field); }
  void flag(bool& field) { bind(BoundColumn::Kind::Flag, &field); }
  void text(std::string& field) { bind(BoundColumn::Kind::Text, &field); }
  void optionalInteger(std::optional<long long>& field) { bind(BoundColumn::Kind::OptionalInteger, &field); }
  void optionalText(std::optional<std::string>& field) { bind(BoundColumn::Kind::OptionalText, &field); }
  void optionalReal(std::optional<double>& field) { bind(BoundColumn::Kind::OptionalReal, &field); }

  // The query's next parameter, in the order they appear in it.
  void parameter(long long value) { parameters_.push_back(value); }

  // Executes the query and calls `onRow` once per row, when the bound record holds it. The record
  // may be moved from in `onRow`: every field is written again for the next row.
  template <typename OnRow>
  void run(OnRow&& onRow) {
    reader_->start(columns_, parameters_);
    while (reader_->next()) onRow();
  }

 private:
  void bind(BoundColumn::Kind kind, void* field) { columns_.push_back({kind, field}); }

  std::unique_ptr<ColumnReader> reader_;
  std::vector<BoundColumn> columns_;
  std::vector<long long> parameters_;
};

}  // namespace selvarinex::server

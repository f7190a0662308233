/*
 * Runs one SQLite query through the C API and copies each row into fields the caller has bound by
 * address. The constructor prepares the statement, start checks the columns and binds the
 * parameters, and next steps and overwrites the same fields row after row, so a caller has to use
 * or move out a row before asking for the next. Errors in preparing, binding or stepping surface
 * as soci_error.
 */
#include <optional>
#include <string_view>

#include <soci/sqlite3/soci-sqlite3.h>  // SQLite's API, in namespace sqlite_api

#include "server/store/column_reader.h"

namespace selvarinex::server {

namespace {
// Steps the statement itself and reads each column with the call for its type, as SOCI's SQLite
// backend does for a typed into (so the values are the same), without SOCI's per-row bookkeeping.
class SqliteColumnReader final : public ColumnReader {
 public:
  // The cast is unchecked, so the session must be one opened on SQLite. The handle is borrowed,
  // and the session must outlive this reader.
  SqliteColumnReader(soci::session& sql, const std::string& query)
      : connection_(static_cast<soci::sqlite3_session_backend*>(sql.get_backend())->conn_) {
    // A failed prepare leaves the statement null, so nothing is left to finalize, although the
    // destructor does not run after a throw here.
    if (sqlite_api::sqlite3_prepare_v2(connection_, query.c_str(), static_cast<int>(query.size()), &statement_, nullptr) !=
        SQLITE_OK)
      fail();
  }

  ~SqliteColumnReader() override { sqlite_api::sqlite3_finalize(statement_); }
  SqliteColumnReader(const SqliteColumnReader&) = delete;
  SqliteColumnReader& operator=(const SqliteColumnReader&) = delete;

  void start(const std::vector<BoundColumn>& columns, const std::vector<long long>& parameters) override {
    columns_ = columns;
    // Fields are written by position through untyped pointers, so the counts must agree before a
    // row is read; order and kinds are up to the caller.
    if (sqlite_api::sqlite3_column_count(statement_) != static_cast<int>(columns_.size()))
      throw soci::soci_error("The query's columns and the record's fields differ in number");
    // SQLite numbers parameters from 1: parameters[0] goes to position 1, parameters[1] to
    // position 2.
    for (std::size_t i = 0; i < parameters.size(); ++i)
      if (sqlite_api::sqlite3_bind_int64(statement_, static_cast<int>(i) + 1, parameters[i]) != SQLITE_OK) fail();
  }

  bool next() override {
    const int status = sqlite_api::sqlite3_step(statement_);
    if (status == SQLITE_DONE) return false;
    if (status != SQLITE_ROW) fail();
    for (int at = 0; at < static_cast<int>(columns_.size()); ++at) read(columns_[at], at);
    return true;
  }

 private:
  [[noreturn]] void fail() const { throw soci::soci_error(sqlite_api::sqlite3_errmsg(connection_)); }

  // Valid until the statement moves on.
  std::string_view textAt(int at) const {
    // The text call comes first because it may convert the value; the byte count then describes
    // the converted text.
    const auto* bytes = reinterpret_cast<const char*>(sqlite_api::sqlite3_column_text(statement_, at));
    if (!bytes) return {};
    return {bytes, static_cast<std::size_t>(sqlite_api::sqlite3_column_bytes(statement_, at))};
  }

  void read(const BoundColumn& column, int at) const {
    // Asked before the value is fetched, since a fetch may convert the column and leave its type
    // undefined.
    const bool null = sqlite_api::sqlite3_column_type(statement_, at) == SQLITE_NULL;
    switch (column.kind) {
      case BoundColumn::Kind::Integer:
        // A plain number cannot hold NULL, so this throws; plain text below becomes empty instead.
        if (null) throw soci::soci_error("Null value fetched and no indicator defined.");
        *static_cast<long long*>(column.field) = sqlite_api::sqlite3_column_int64(statement_, at);
        return;
      case BoundColumn::Kind::Flag:
        if (null) throw soci::soci_error("Null value fetched and no indicator defined.");
        *static_cast<bool*>(column.field) = sqlite_api::sqlite3_column_int(statement_, at) != 0;
        return;
      case BoundColumn::Kind::Text: {
        auto& field = *static_cast<std::string*>(column.field);
        if (null)
          field.clear();
        else
          field.assign(textAt(at));
        return;
      }
      case BoundColumn::Kind::OptionalInteger:
        *static_cast<std::optional<long long>*>(column.field) =
            null ? std::nullopt : std::optional<long long>(sqlite_api::sqlite3_column_int64(statement_, at));
        return;
      case BoundColumn::Kind::OptionalText:
        *static_cast<std::optional<std::string>*>(column.field) =
            null ? std::nullopt : std::optional<std::string>(textAt(at));
        return;
      case BoundColumn::Kind::OptionalReal:
        *static_cast<std::optional<double>*>(column.field) =
            null ? std::nullopt : std::optional<double>(sqlite_api::sqlite3_column_double(statement_, at));
        return;
    }
  }

  sqlite_api::sqlite3* connection_;
  sqlite_api::sqlite3_stmt* statement_ = nullptr;
  std::vector<BoundColumn> columns_;
};
}  // namespace

std::unique_ptr<ColumnReader> sqliteColumnReader(soci::session& sql, const std::string& query) {
  return std::make_unique<SqliteColumnReader>(sql, query);
}

}  // namespace selvarinex::server

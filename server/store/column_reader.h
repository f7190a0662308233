#pragma once

#include <memory>
#include <string>
#include <vector>

#include <soci/soci.h>

namespace selvarinex::server {

// One column of a list query, bound to the field of the record it is read into.
struct BoundColumn {
  enum class Kind { Integer, Flag, Text, OptionalInteger, OptionalText, OptionalReal };
  Kind kind;
  void* field;  // long long, bool, std::string or the optional of one, as `kind` says
};

// Reads a list query's rows into the bound fields, one engine's way (TypedColumns chooses).
class ColumnReader {
 public:
  virtual ~ColumnReader() = default;
  // Executes the query with `parameters`, in the order they appear in it.
  virtual void start(const std::vector<BoundColumn>& columns, const std::vector<long long>& parameters) = 0;
  // Writes the next row into the bound fields; false after the last one.
  virtual bool next() = 0;
};

// Through SQLite's own statement API, on the session's native connection.
std::unique_ptr<ColumnReader> sqliteColumnReader(soci::session& sql, const std::string& query);
// Through SOCI's typed intos, for any engine.
std::unique_ptr<ColumnReader> sociColumnReader(soci::session& sql, const std::string& query);

}  // namespace selvarinex::server

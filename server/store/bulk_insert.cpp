#include "server/store/bulk_insert.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace selvarinex::server {

namespace {
// Well below both engines' limits on bound values per statement (32766 and 65535).
constexpr std::size_t kMaxValuesPerStatement = 20000;
constexpr std::size_t kMaxRowsPerStatement = 1000;

// Bound values must stay where they are until the statement has run; deques never move them.
struct Bindings {
  std::deque<long long> integers;
  std::deque<double> reals;
  std::deque<std::string> texts;
  std::deque<soci::indicator> indicators;

  void bind(soci::statement& statement, const BulkValue& value) {
    if (std::holds_alternative<std::nullptr_t>(value)) {
      integers.push_back(0);
      indicators.push_back(soci::i_null);
      statement.exchange(soci::use(integers.back(), indicators.back()));
    } else if (const auto* integer = std::get_if<long long>(&value)) {
      integers.push_back(*integer);
      statement.exchange(soci::use(integers.back()));
    } else if (const auto* real = std::get_if<double>(&value)) {
      reals.push_back(*real);
      statement.exchange(soci::use(reals.back()));
    } else {
      texts.push_back(std::get<std::string>(value));
      statement.exchange(soci::use(texts.back()));
    }
  }
};

void insertChunk(Connection& connection, const std::string& head, std::size_t columnCount,
                 const std::vector<BulkRow>& rows, std::size_t first, std::size_t last) {
  soci::statement statement(connection.sql());
  Bindings bindings;
  std::string sql = head;
  // SQLite looks named parameters up in a list, which turns thousands of them into quadratic work;
  // it takes plain positional ones. PostgreSQL gets SOCI's named ones, which SOCI numbers for it.
  const bool positional = connection.engine() == Engine::Sqlite;
  std::size_t placeholder = 0;
  for (std::size_t r = first; r < last; ++r) {
    if (rows[r].size() != columnCount) throw std::invalid_argument("bulk insert row of the wrong width");
    sql += r == first ? "(" : ", (";
    for (std::size_t c = 0; c < columnCount; ++c) {
      if (c) sql += ", ";
      sql += positional ? std::string("?") : ":v" + std::to_string(placeholder++);
      bindings.bind(statement, rows[r][c]);
    }
    sql += ")";
  }
  statement.alloc();
  statement.prepare(sql);
  statement.define_and_bind();
  statement.execute(true);
}
}  // namespace

void bulkInsert(Connection& connection, const std::string& table, const std::vector<std::string>& columns,
                const std::vector<BulkRow>& rows) {
  if (columns.empty() || rows.empty()) return;
  std::string head = "INSERT INTO " + table + " (";
  for (std::size_t c = 0; c < columns.size(); ++c) head += (c ? ", " : "") + columns[c];
  head += ") VALUES ";
  const std::size_t perStatement = std::clamp<std::size_t>(kMaxValuesPerStatement / columns.size(), 1,
                                                           kMaxRowsPerStatement);
  for (std::size_t first = 0; first < rows.size(); first += perStatement)
    insertChunk(connection, head, columns.size(), rows, first, std::min(rows.size(), first + perStatement));
}

}  // namespace selvarinex::server

/*
 * Picks the reader for the query: SQLite's own statement on SQLite, SOCI's typed intos on any
 * other engine.
 */
#include "server/store/typed_columns.h"

namespace selvarinex::server {

TypedColumns::TypedColumns(Connection& connection, const std::string& query)
    : reader_(connection.engine() == Engine::Sqlite ? sqliteColumnReader(connection.sql(), query)
                                                     : sociColumnReader(connection.sql(), query)) {}

TypedColumns::~TypedColumns() = default;

}  // namespace selvarinex::server

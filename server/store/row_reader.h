#pragma once

#include <optional>
#include <string>

#include <soci/soci.h>

namespace selvarinex::server {

// Reads a soci::row column by column, in SELECT order. The two engines report the same column with
// different C++ types (INTEGER is int on one, long long on the other; COUNT(*) may come as text on
// SQLite), so every getter converts from whatever the engine gave.
class RowReader {
 public:
  explicit RowReader(const soci::row& row) : row_(row) {}

  long long integer();
  std::optional<long long> optionalInteger();
  bool flag() { return integer() != 0; }
  std::string text();
  std::optional<std::string> optionalText();
  std::optional<double> optionalReal();

  // The same readers writing into a field, as TypedColumns binds them: one field list serves both.
  void integer(long long& field) { field = integer(); }
  void flag(bool& field) { field = flag(); }
  void text(std::string& field) { field = text(); }
  void optionalInteger(std::optional<long long>& field) { field = optionalInteger(); }
  void optionalText(std::optional<std::string>& field) { field = optionalText(); }
  void optionalReal(std::optional<double>& field) { field = optionalReal(); }

 private:
  bool nextIsNull() const;
  long long integerAt(std::size_t column) const;

  const soci::row& row_;
  std::size_t next_ = 0;
};

}  // namespace selvarinex::server

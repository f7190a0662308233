#include "server/store/row_reader.h"

#include <cmath>
#include <stdexcept>

namespace selvarinex::server {

bool RowReader::nextIsNull() const { return row_.get_indicator(next_) == soci::i_null; }

long long RowReader::integerAt(std::size_t column) const {
  switch (row_.get_properties(column).get_data_type()) {
    case soci::dt_integer:
      return row_.get<int>(column);
    case soci::dt_long_long:
      return row_.get<long long>(column);
    case soci::dt_unsigned_long_long:
      return static_cast<long long>(row_.get<unsigned long long>(column));
    case soci::dt_double:
      return std::llround(row_.get<double>(column));
    case soci::dt_string:
      return std::stoll(row_.get<std::string>(column));
    default:
      throw std::runtime_error("column " + row_.get_properties(column).get_name() + " is not a number");
  }
}

long long RowReader::integer() {
  if (nextIsNull()) throw std::runtime_error("unexpected NULL in " + row_.get_properties(next_).get_name());
  return integerAt(next_++);
}

std::optional<long long> RowReader::optionalInteger() {
  if (nextIsNull()) {
    ++next_;
    return std::nullopt;
  }
  return integerAt(next_++);
}

std::string RowReader::text() {
  auto value = optionalText();
  return value ? *value : std::string();
}

std::optional<std::string> RowReader::optionalText() {
  const std::size_t column = next_++;
  if (row_.get_indicator(column) == soci::i_null) return std::nullopt;
  if (row_.get_properties(column).get_data_type() != soci::dt_string) return std::to_string(integerAt(column));
  return row_.get<std::string>(column);
}

std::optional<double> RowReader::optionalReal() {
  const std::size_t column = next_++;
  if (row_.get_indicator(column) == soci::i_null) return std::nullopt;
  switch (row_.get_properties(column).get_data_type()) {
    case soci::dt_double:
      return row_.get<double>(column);
    case soci::dt_string:
      return std::stod(row_.get<std::string>(column));
    default:
      return static_cast<double>(integerAt(column));
  }
}

}  // namespace selvarinex::server

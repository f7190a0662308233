#pragma once
// One byte range of a Range header ("bytes=100-199", "bytes=100-", "bytes=-500") over a file of
// known size. Only the update downloads honour ranges, so an interrupted installer download resumes;
// several ranges in one header are answered with the whole file, never multiplied.

#include <cstdint>
#include <optional>
#include <string_view>

namespace selvarinex::server {

struct ByteRange {
  std::uint64_t first = 0;
  std::uint64_t last = 0;  // inclusive
  std::uint64_t length() const { return last - first + 1; }
};

struct RangeRequest {
  enum class Kind { whole, part, unsatisfiable };
  Kind kind = Kind::whole;
  ByteRange range;  // for `part`
};

// What to answer for the header `value` (empty when absent) over `size` bytes: the whole file for no
// header, a malformed one or several ranges; a part; or unsatisfiable (416) for a range that starts
// past the end.
RangeRequest byteRangeOf(std::string_view value, std::uint64_t size);

}  // namespace selvarinex::server

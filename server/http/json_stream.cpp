#include "server/http/json_stream.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "server/common/money.h"

namespace selvarinex::server {

namespace {
constexpr char kHexDigits[] = "0123456789abcdef";

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at the start of `rest`, 0 when it is not one (overlong
// forms, surrogates and code points past U+10FFFF are not).
std::size_t utf8SequenceLength(std::string_view rest) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
  const unsigned char lead = at(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (rest.size() < length || at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!continuation(at(i))) return 0;
  return length;
}

// Printable ASCII other than the two characters JSON escapes.
bool copiedAsIs(unsigned char byte) { return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\'; }
}  // namespace

bool appendEscapedText(std::string& out, std::string_view value) {
  const std::size_t start = out.size();
  out.reserve(start + value.size() + 2);
  out += '"';
  std::size_t i = 0;
  while (i < value.size()) {
    std::size_t run = i;
    while (run < value.size() && copiedAsIs(static_cast<unsigned char>(value[run]))) ++run;
    out.append(value.data() + i, run - i);
    i = run;
    if (i == value.size()) break;
    const auto byte = static_cast<unsigned char>(value[i]);
    if (byte >= 0x80) {
      const std::size_t length = utf8SequenceLength(value.substr(i));
      if (length == 0) {
        out.resize(start);
        return false;
      }
      out.append(value.data() + i, length);
      i += length;
      continue;
    }
    out += '\\';
    switch (byte) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '\b': out += 'b'; break;
      case '\t': out += 't'; break;
      case '\n': out += 'n'; break;
      case '\f': out += 'f'; break;
      case '\r': out += 'r'; break;
      default:
        out += "u00";
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 0x0F];
    }
    ++i;
  }
  out += '"';
  return true;
}

JsonStream::JsonStream(std::string& out) : SinkHolder(out), Writer(sink) {}

// Keys, numbers and literals go to the body in one append each: the Writer's own writers put them
// a character at a time, which was a good part of a long answer's writing time.

JsonStream& JsonStream::key(std::string_view name) {
  Prefix(rapidjson::kStringType);
  std::string& body = out();
  const std::size_t at = body.size();
  body.resize(at + name.size() + 2);
  char* place = body.data() + at;
  place[0] = '"';
  name.copy(place + 1, name.size());
  place[name.size() + 1] = '"';
  return *this;
}

void JsonStream::text(std::string_view value) {
  Prefix(rapidjson::kStringType);
  if (appendEscapedText(out(), value)) return;
  // Not valid UTF-8 (nothing we store should be): nlohmann's own replacement, byte for byte.
  out() += nlohmann::ordered_json(std::string(value))
               .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonStream::integer(long long value) {
  Prefix(rapidjson::kNumberType);
  char buffer[24];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  out().append(buffer, static_cast<std::size_t>(written.ptr - buffer));
}

void JsonStream::number(double value) {
  Prefix(rapidjson::kNumberType);
  if (!std::isfinite(value)) {
    out() += "null";
    return;
  }
  char buffer[64];
  const char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
  out().append(buffer, static_cast<std::size_t>(end - buffer));
}

void JsonStream::boolean(bool value) {
  Prefix(value ? rapidjson::kTrueType : rapidjson::kFalseType);
  out() += value ? std::string_view("true") : std::string_view("false");
}

void JsonStream::null() {
  Prefix(rapidjson::kNullType);
  out() += std::string_view("null");
}

void JsonStream::money(long long cents) { number(centsToJson(cents).get<double>()); }

void JsonStream::raw(std::string_view json) {
  Prefix(rapidjson::kObjectType);
  out() += json;
}

}  // namespace selvarinex::server

#include "server/http/json_stream.h"

#include <algorithm>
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

char* writeEscapedText(char* place, std::string_view value) {
  *place++ = '"';
  std::size_t i = 0;
  while (i < value.size()) {
    std::size_t run = i;
    while (run < value.size() && copiedAsIs(static_cast<unsigned char>(value[run]))) ++run;
    place = std::copy(value.data() + i, value.data() + run, place);
    i = run;
    if (i == value.size()) break;
    const auto byte = static_cast<unsigned char>(value[i]);
    if (byte >= 0x80) {
      const std::size_t length = utf8SequenceLength(value.substr(i));
      if (length == 0) return nullptr;
      place = std::copy(value.data() + i, value.data() + i + length, place);
      i += length;
      continue;
    }
    *place++ = '\\';
    switch (byte) {
      case '"': *place++ = '"'; break;
      case '\\': *place++ = '\\'; break;
      case '\b': *place++ = 'b'; break;
      case '\t': *place++ = 't'; break;
      case '\n': *place++ = 'n'; break;
      case '\f': *place++ = 'f'; break;
      case '\r': *place++ = 'r'; break;
      default:
        *place++ = 'u';
        *place++ = '0';
        *place++ = '0';
        *place++ = kHexDigits[byte >> 4];
        *place++ = kHexDigits[byte & 0x0F];
    }
    ++i;
  }
  *place++ = '"';
  return place;
}

bool appendEscapedText(std::string& out, std::string_view value) {
  const std::size_t start = out.size();
  out.resize(start + escapedTextRoom(value));
  char* end = writeEscapedText(out.data() + start, value);
  out.resize(end ? static_cast<std::size_t>(end - out.data()) : start);
  return end != nullptr;
}

// Every value is written in place behind the bytes already written, its comma included: the body
// is grown ahead in large steps (its bytes past the written ones are room, cut off whenever the
// outermost value is complete), so a key or a number costs a few stores, not an append each.

JsonStream::~JsonStream() {
  if (out_.size() > used_) out_.resize(used_);
}

char* JsonStream::grow(std::size_t bytes) {
  const std::size_t needed = used_ + bytes;
  out_.resize(std::max({needed, out_.capacity(), 2 * out_.size()}));
  return out_.data() + used_;
}

void JsonStream::open(char bracket) {
  char* place = room(2);
  if (comma()) *place++ = ',';
  *place++ = bracket;
  started_.push_back(false);
  advance(place);
}

void JsonStream::close(char bracket) {
  started_.pop_back();
  char* place = room(1);
  *place++ = bracket;
  advance(place);
}

void JsonStream::text(std::string_view value) {
  char* place = room(escapedTextRoom(value) + 1);
  if (comma()) *place++ = ',';
  if (char* end = writeEscapedText(place, value)) return advance(end);
  // Not valid UTF-8 (nothing we store should be): nlohmann's own replacement, byte for byte.
  advance(place);
  raw(nlohmann::ordered_json(std::string(value)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
      false);
}

void JsonStream::integer(long long value) {
  char* place = room(21);
  if (comma()) *place++ = ',';
  advance(std::to_chars(place, place + 20, value).ptr);
}

void JsonStream::number(double value) {
  if (!std::isfinite(value)) return null();
  char* place = room(65);
  if (comma()) *place++ = ',';
  advance(nlohmann::detail::to_chars(place, place + 64, value));
}

void JsonStream::money(long long cents) {
  // Below 10^15 cents the shortest decimal that reads back as cents / 100.0 is the amount itself
  // (any decimal of at most 15 digits survives a double), which is what nlohmann prints: written
  // from the integer, without looking for the shortest digits of a double.
  constexpr long long kExactCents = 1'000'000'000'000'000LL;
  if (cents <= -kExactCents || cents >= kExactCents) return number(centsToJson(cents).get<double>());
  char* place = room(24);
  if (comma()) *place++ = ',';
  if (cents < 0) *place++ = '-';
  const long long amount = cents < 0 ? -cents : cents;
  place = std::to_chars(place, place + 16, amount / 100).ptr;
  const auto fraction = static_cast<int>(amount % 100);
  *place++ = '.';
  *place++ = static_cast<char>('0' + fraction / 10);
  if (fraction % 10 != 0) *place++ = static_cast<char>('0' + fraction % 10);
  advance(place);
}

void JsonStream::raw(std::string_view json, bool separated) {
  char* place = room(json.size() + 1);
  if (separated && comma()) *place++ = ',';
  advance(std::copy(json.begin(), json.end(), place));
}

}  // namespace selvarinex::server

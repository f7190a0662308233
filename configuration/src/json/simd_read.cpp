#include "configuration/src/json/simd_read.h"

#include <cstring>
#include <limits>
#include <mutex>

namespace simd_json {

namespace {

using simdjson::ondemand::json_type;

// How nlohmann would hold a number literal: an integer within 64 signed bits, a non-negative
// integer beyond them but within 64 unsigned bits, or a double (fraction, exponent, or an integer
// too long for either: nlohmann keeps those as doubles too).
enum class NumberKind { Integer, BeyondInt64, Double };

// The literal of a scalar without the whitespace simdjson leaves after it.
std::string_view scalarToken(Value& value) {
  std::string_view token = value.raw_json_token();
  while (!token.empty() && (token.back() == ' ' || token.back() == '\n' || token.back() == '\r' || token.back() == '\t'))
    token.remove_suffix(1);
  return token;
}

NumberKind numberKind(Value& value) {
  const std::string_view token = scalarToken(value);
  if (token.find_first_of(".eE") != std::string_view::npos) return NumberKind::Double;
  if (token.starts_with('-')) {
    std::int64_t signedValue = 0;
    return value.get_int64().get(signedValue) == simdjson::SUCCESS ? NumberKind::Integer : NumberKind::Double;
  }
  std::uint64_t unsignedValue = 0;
  if (value.get_uint64().get(unsignedValue) != simdjson::SUCCESS) return NumberKind::Double;
  return unsignedValue > std::uint64_t(std::numeric_limits<qint64>::max()) ? NumberKind::BeyondInt64
                                                                           : NumberKind::Integer;
}

json_type typeOf(Value& value) {
  json_type type{};
  check(value.type().get(type));
  return type;
}

// A small value of the same kind as `value`, for JsonTypeError to name as it names nlohmann's.
Json kindStandIn(Value& value) {
  switch (typeOf(value)) {
    case json_type::array: return Json::array();
    case json_type::object: return Json::object();
    case json_type::string: return "";
    case json_type::boolean: return false;
    case json_type::null: return nullptr;
    case json_type::number: return numberKind(value) == NumberKind::Double ? Json(0.0) : Json(0);
  }
  return Json();
}

[[noreturn]] void throwMismatch(std::string_view key, std::string_view expected, Value& found) {
  const Json standIn = kindStandIn(found);
  throw JsonTypeError(key, expected, &standIn);
}

double readDouble(Value& value) {
  double number = 0;
  check(value.get_double().get(number));
  return number;
}

QString textOf(Value& value) {
  const std::string_view token = scalarToken(value);
  const std::string_view inner = token.substr(1, token.size() - 2);
  // Most texts hold no escape: take them straight from the answer's bytes (checked as UTF-8 already).
  if (std::memchr(inner.data(), '\\', inner.size()) == nullptr)
    return QString::fromUtf8(inner.data(), qsizetype(inner.size()));
  std::string_view unescaped;
  check(value.get_string().get(unescaped));
  return QString::fromUtf8(unescaped.data(), qsizetype(unescaped.size()));
}

std::string stdTextOf(Value& value) {
  const std::string_view token = scalarToken(value);
  const std::string_view inner = token.substr(1, token.size() - 2);
  if (std::memchr(inner.data(), '\\', inner.size()) == nullptr) return std::string(inner);
  std::string_view unescaped;
  check(value.get_string().get(unescaped));
  return std::string(unescaped);
}

}  // namespace

bool isNull(Value& value) { return value.is_null(); }

std::optional<qint64> readInt(Value& value, std::string_view key) {
  std::int64_t number = 0;
  if (value.get_int64().get(number) == simdjson::SUCCESS) return number;  // integer literals only
  const json_type type = typeOf(value);
  if (type == json_type::null) return std::nullopt;
  if (type == json_type::number && numberKind(value) == NumberKind::BeyondInt64)
    throwMismatch(key, "integer within 64 bits", value);
  throwMismatch(key, "integer", value);
}

qint64 requireInt(Value& value, std::string_view key) {
  const std::optional<qint64> number = readInt(value, key);
  if (!number) throwMismatch(key, "integer", value);
  return *number;
}

std::optional<double> readNumber(Value& value, std::string_view key) {
  const json_type type = typeOf(value);
  if (type == json_type::null) return std::nullopt;
  if (type != json_type::number || numberKind(value) != NumberKind::Double)
    throwMismatch(key, "number with a fraction", value);
  return readDouble(value);
}

std::optional<QString> readText(Value& value, std::string_view key) {
  const json_type type = typeOf(value);
  if (type == json_type::string) return textOf(value);
  if (type == json_type::null) return std::nullopt;
  throwMismatch(key, "text", value);
}

QString requireText(Value& value, std::string_view key) {
  std::optional<QString> text = readText(value, key);
  if (!text) throwMismatch(key, "text", value);
  return *std::move(text);
}

std::optional<bool> readBool(Value& value, std::string_view key) {
  bool flag = false;
  if (value.get_bool().get(flag) == simdjson::SUCCESS) return flag;
  if (typeOf(value) == json_type::null) return std::nullopt;
  throwMismatch(key, "boolean", value);
}

namespace {

// each(element) for every text of a list; null is an empty list, anything else throws.
template <class Each>
void forEachListedText(Value& value, std::string_view key, Each each) {
  const json_type type = typeOf(value);
  if (type == json_type::null) return;
  if (type != json_type::array) throwMismatch(key, "list of texts", value);
  simdjson::ondemand::array array;
  check(value.get_array().get(array));
  for (auto result : array) {
    Value element;
    check(std::move(result).get(element));
    if (typeOf(element) != json_type::string) throwMismatch(key, "text", element);
    each(element);
  }
}

}  // namespace

QStringList readTextList(Value& value, std::string_view key) {
  QStringList out;
  forEachListedText(value, key, [&](Value& element) { out.push_back(textOf(element)); });
  return out;
}

QString SharedTexts::text(Value& value) {
  const std::string_view token = scalarToken(value);
  if (const auto found = texts_.find(token); found != texts_.end()) return found->second;
  QString made = textOf(value);
  if (texts_.size() < kMostKept) texts_.emplace(token, made);
  return made;
}

std::optional<QString> SharedTexts::readText(Value& value, std::string_view key) {
  if (typeOf(value) != json_type::string) return simd_json::readText(value, key);  // null, or the error
  return text(value);
}

QStringList SharedTexts::readTextList(Value& value, std::string_view key) {
  // The list's key runs from its "[" to the end of its last text: equal bytes, equal lists.
  const char* begin = value.raw_json_token().data();
  const char* end = begin;
  scratch_.clear();
  forEachListedText(value, key, [&](Value& element) {
    const std::string_view token = scalarToken(element);
    end = token.data() + token.size();
    scratch_.push_back(text(element));
  });
  if (scratch_.isEmpty()) return {};
  const std::string_view whole(begin, std::size_t(end - begin));
  if (const auto found = lists_.find(whole); found != lists_.end()) return found->second;
  QStringList made(scratch_.cbegin(), scratch_.cend());
  if (lists_.size() < kMostKept) lists_.emplace(whole, made);
  return made;
}

Json readAny(Value& value) {
  switch (typeOf(value)) {
    case json_type::null:
      return Json();
    case json_type::boolean: {
      bool flag = false;
      check(value.get_bool().get(flag));
      return flag;
    }
    case json_type::string:
      return stdTextOf(value);
    case json_type::number:
      // Stored as nlohmann's parser stores them: non-negative integers unsigned.
      switch (numberKind(value)) {
        case NumberKind::Double: return readDouble(value);
        case NumberKind::BeyondInt64: return std::uint64_t(value.get_uint64().value());
        case NumberKind::Integer: {
          const std::int64_t number = value.get_int64().value();
          return number >= 0 ? Json(std::uint64_t(number)) : Json(number);
        }
      }
      break;
    case json_type::array: {
      Json::array_t items;
      items.reserve(4);  // most arrays in answers are short lists: one allocation instead of three
      simdjson::ondemand::array array;
      check(value.get_array().get(array));
      for (auto result : array) {
        Value element;
        check(std::move(result).get(element));
        items.push_back(readAny(element));
      }
      return Json(std::move(items));
    }
    case json_type::object: {
      Json out = Json::object();
      // A key given twice keeps its first place and its last value, as nlohmann's parser does.
      forEachField(value, [&](std::string_view key, Value& element) { out[std::string(key)] = readAny(element); });
      return out;
    }
  }
  return Json();
}

simdjson::ondemand::object expectObject(Value& value) {
  simdjson::ondemand::object object;
  if (value.get_object().get(object) != simdjson::SUCCESS) throwMismatch("", "object", value);
  return object;
}

bool isObjectOrNull(Value& value, std::string_view key) {
  const json_type type = typeOf(value);
  if (type == json_type::null) return false;
  if (type != json_type::object) throwMismatch(key, "object", value);
  return true;
}

std::optional<simdjson::ondemand::array> arrayOrNull(Value& value, std::string_view key, std::string_view expected) {
  const json_type type = typeOf(value);
  if (type == json_type::null) return std::nullopt;
  if (type != json_type::array) throwMismatch(key, expected, value);
  simdjson::ondemand::array array;
  check(value.get_array().get(array));
  return array;
}

std::string_view fieldKey(simdjson::ondemand::field& field) {
  const char* begin = field.key().raw();
  // Keys are plain ASCII in every answer; one with an escape is unescaped by simdjson.
  for (const char* end = begin;; ++end) {
    if (*end == '"') return std::string_view(begin, std::size_t(end - begin));
    if (*end == '\\') break;
  }
  std::string_view unescaped;
  check(field.unescaped_key().get(unescaped));
  return unescaped;
}

PaddedAnswer::PaddedAnswer(const QByteArray& answer, qsizetype offset) {
  const auto length = std::size_t(answer.size() - offset);
  const auto room = std::size_t(std::max<qsizetype>(answer.capacity() - offset, 0));
  if (room >= length + simdjson::SIMDJSON_PADDING) {
    view_ = simdjson::padded_string_view(answer.constData() + offset, length, room);
  } else {
    copy_ = simdjson::padded_string(answer.constData() + offset, length);
    view_ = copy_;
  }
}

namespace {

// Answers from this size on are read by the kept parser.
constexpr std::size_t kKeptParserBytes = 1024 * 1024;

// A parser's index is about as large as the answer it reads (a 70 MB answer: some 70 MB of it written),
// and a fresh one for each refresh of a 100,000-line list would have every page of it faulted in
// again. So long answers are read by one parser kept for the process, with room for the list to grow
// by an eighth; while it is busy (two long answers at once, on two workers) the other answer gets a
// parser of its own. Short answers always do: nothing is kept for small lists.
struct KeptParser {
  std::mutex inUse;
  simdjson::ondemand::parser parser;
};

KeptParser& keptParser() {
  static KeptParser kept;
  return kept;
}

}  // namespace

void readArrayElements(const QByteArray& answer, const std::function<void(std::size_t)>& sized,
                       const std::function<void(Value&)>& each) {
  // A byte order mark, then whitespace, as nlohmann skips them.
  qsizetype start = answer.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (start < answer.size() && isSpace(answer[start])) ++start;
  if (start == answer.size() || answer[start] != '[') {
    // Not an array: the nlohmann reader names what the answer holds instead (small answers only).
    mapJsonArrayText(answer, [](const Json&) { return 0; });
    throw JsonTypeError("", "array", nullptr);
  }
  try {
    const PaddedAnswer padded(answer, start);
    const std::size_t length = padded.view().length();
    KeptParser& kept = keptParser();
    std::unique_lock keptInUse(kept.inUse, std::defer_lock);
    if (length >= kKeptParserBytes && keptInUse.try_lock() && kept.parser.capacity() < length)
      check(kept.parser.allocate(length + length / 8));
    simdjson::ondemand::parser own;
    simdjson::ondemand::parser& parser = keptInUse.owns_lock() ? kept.parser : own;
    simdjson::ondemand::document document;
    check(parser.iterate(padded.view()).get(document));
    simdjson::ondemand::array array;
    check(document.get_array().get(array));
    std::size_t count = 0;
    check(array.count_elements().get(count));
    sized(count);
    for (auto result : array) {
      Value element;
      check(std::move(result).get(element));
      each(element);
    }
    // Only whitespace may follow the array.
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS) throw simdjson::simdjson_error(simdjson::TAPE_ERROR);
  } catch (const simdjson::simdjson_error&) {
    const Json text = "";  // malformed: refused as mapJsonArrayText refuses text that is not JSON
    throw JsonTypeError("", "array", &text);
  }
}

}  // namespace simd_json

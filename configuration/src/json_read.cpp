/*
 * Looks keys up in an already parsed JSON tree and turns their values into Qt and C++ types. A
 * scalar reader goes through find, then a test for null, then a converter such as asInt that
 * checks the kind before extracting. A value of the wrong kind ends in JsonTypeError, whose
 * message gets its last word from jsonKindName. No state is kept between calls; parseJson builds
 * the trees and lets the parser's own exception through.
 */
#include "configuration/src/json_read.h"

#include <limits>

namespace {

// The pointer leads into the object and is valid only while that object lives unchanged. A missing
// key gives nullptr, an explicit JSON null a real pointer, so that messages can tell "missing"
// from "null".
const Json* find(const Json& object, std::string_view key) {
  if (!object.is_object()) throw JsonTypeError(key, "a key of a JSON object", &object);
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

bool absent(const Json* value) { return value == nullptr || value->is_null(); }

[[noreturn]] void throwMismatch(std::string_view key, std::string_view expected, const Json* found) {
  throw JsonTypeError(key, expected, found);
}

qint64 asInt(std::string_view key, const Json& value) {
  if (!value.is_number_integer()) throwMismatch(key, "integer", &value);
  // The parser stores non-negative integers unsigned, so 9223372036854775808, one above the qint64
  // maximum, passes the kind test; without this check the conversion below would turn it negative.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()))
    throwMismatch(key, "integer within 64 bits", &value);
  return value.get<qint64>();
}

double asNumber(std::string_view key, const Json& value) {
  // An integer literal is not widened: 500 throws, 500.0 passes.
  if (!value.is_number_float()) throwMismatch(key, "number with a fraction", &value);
  return value.get<double>();
}

QString asText(std::string_view key, const Json& value) {
  if (!value.is_string()) throwMismatch(key, "text", &value);
  return QString::fromStdString(value.get_ref<const std::string&>());
}

bool asBool(std::string_view key, const Json& value) {
  if (!value.is_boolean()) throwMismatch(key, "boolean", &value);
  return value.get<bool>();
}

// The converter runs only on a value that is present and not null, so converters need no null case
// of their own.
template <class T, T (*convert)(std::string_view, const Json&)>
std::optional<T> optional(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  if (absent(value)) return std::nullopt;
  return convert(key, *value);
}

const Json& required(const Json& object, std::string_view key, std::string_view expected) {
  const Json* value = find(object, key);
  if (absent(value)) throwMismatch(key, expected, value);
  return *value;
}

}  // namespace

// The found value is read only while the message is built and the key is copied, so the exception
// can outlive both.
JsonTypeError::JsonTypeError(std::string_view key, std::string_view expected, const Json* found)
    : std::runtime_error("JSON key \"" + std::string(key) + "\": expected " + std::string(expected) + ", found " +
                         jsonKindName(found)),
      key_(key) {}

std::string jsonKindName(const Json* value) {
  if (value == nullptr) return "missing";
  // Numbers are split here because type_name calls both kinds "number", which would hide why 5 was
  // refused where 5.0 was expected.
  if (value->is_number_integer()) return "integer";
  if (value->is_number_float()) return "number with a fraction";
  if (value->is_string()) return "text";
  return value->type_name();
}

std::optional<qint64> readInt(const Json& object, std::string_view key) { return optional<qint64, asInt>(object, key); }
std::optional<double> readNumber(const Json& object, std::string_view key) {
  return optional<double, asNumber>(object, key);
}
std::optional<QString> readText(const Json& object, std::string_view key) {
  return optional<QString, asText>(object, key);
}
std::optional<bool> readBool(const Json& object, std::string_view key) { return optional<bool, asBool>(object, key); }

std::optional<double> readNumberOrNumericText(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  if (absent(value)) return std::nullopt;
  if (value->is_number()) return value->get<double>();
  if (value->is_string()) {
    bool ok = false;
    // " -1.28 " gives -1.28; an empty text or "abc" leaves ok false and falls through to the
    // throw.
    const double number = asText(key, *value).trimmed().toDouble(&ok);
    if (ok) return number;
  }
  throwMismatch(key, "number or text holding a decimal number", value);
}

std::optional<Json> readObject(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  if (absent(value)) return std::nullopt;
  if (!value->is_object()) throwMismatch(key, "object", value);
  // Returns a copy, independent of the parent, whereas requireObject refers into it.
  return *value;
}

qint64 requireInt(const Json& object, std::string_view key) { return asInt(key, required(object, key, "integer")); }
double requireNumber(const Json& object, std::string_view key) {
  return asNumber(key, required(object, key, "number with a fraction"));
}
QString requireText(const Json& object, std::string_view key) { return asText(key, required(object, key, "text")); }
bool requireBool(const Json& object, std::string_view key) { return asBool(key, required(object, key, "boolean")); }

const Json& requireObject(const Json& object, std::string_view key) {
  const Json& value = required(object, key, "object");
  if (!value.is_object()) throwMismatch(key, "object", &value);
  return value;
}

Json readAny(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  return value == nullptr ? Json() : *value;
}

QStringList readTextList(const Json& object, std::string_view key) {
  const Json* value = find(object, key);
  if (absent(value)) return {};
  if (!value->is_array()) throwMismatch(key, "list of texts", value);
  QStringList out;
  out.reserve(qsizetype(value->size()));
  // A null element is not skipped: asText throws, naming the list's key rather than the position.
  for (const auto& element : *value) out.push_back(asText(key, element));
  return out;
}

const Json& expectObject(const Json& value) {
  if (!value.is_object()) throwMismatch("", "object", &value);
  return value;
}

const Json& expectArray(const Json& value) {
  if (!value.is_array()) throwMismatch("", "array", &value);
  return value;
}

Json parseJson(const QString& text) { return parseJson(text.toUtf8()); }
Json parseJson(const QByteArray& utf8) { return Json::parse(utf8.constBegin(), utf8.constEnd()); }

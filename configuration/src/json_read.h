#pragma once
// Strict readers for backend and stored JSON. Every record conversion goes through these so that a
// value of the wrong kind fails the whole record (and with it any list it is part of) the same way.

// The serializers of json_write.h come with the Json type: a specialization declared after a use
// that needs it would be an ODR violation (and a compile error once sources are built together).
#include "configuration/src/json_write.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using Json = nlohmann::ordered_json;

// The one failure of every conversion: a key that is missing, null where a value is required, or
// holds a value of the wrong kind. key() names it ("" when the value itself is not an object/array).
class JsonTypeError : public std::runtime_error {
 public:
  JsonTypeError(std::string_view key, std::string_view expected, const Json* found);
  const std::string& key() const { return key_; }

 private:
  std::string key_;
};

// Kind of a JSON value for messages: "missing", "null", "integer", "number with a fraction", "text", ...
std::string jsonKindName(const Json* value);

// Optional readers: none when the key is missing or null; a value of another kind throws.
std::optional<qint64> readInt(const Json& object, std::string_view key);    // integer literals only
std::optional<double> readNumber(const Json& object, std::string_view key); // literals with a fraction or exponent only
std::optional<QString> readText(const Json& object, std::string_view key);
std::optional<bool> readBool(const Json& object, std::string_view key);
// A number given either as any JSON number or as a text holding a decimal number ("-1.28").
std::optional<double> readNumberOrNumericText(const Json& object, std::string_view key);
// A nested object; none when missing or null.
std::optional<Json> readObject(const Json& object, std::string_view key);

// Required readers: missing or null throws as well.
qint64 requireInt(const Json& object, std::string_view key);
double requireNumber(const Json& object, std::string_view key);
QString requireText(const Json& object, std::string_view key);
bool requireBool(const Json& object, std::string_view key);
const Json& requireObject(const Json& object, std::string_view key);

// Any JSON value kept as received; a missing key reads as null.
Json readAny(const Json& object, std::string_view key);
// A list of texts: missing or null gives an empty list, every element must be a text.
QStringList readTextList(const Json& object, std::string_view key);

// Throws unless the value is an object (used by fromJson on its argument).
const Json& expectObject(const Json& value);
// Throws unless the value is an array.
const Json& expectArray(const Json& value);

// Converts every element of a JSON array in order; one failing element fails the whole list.
template <class Convert>
auto mapJsonArray(const Json& array, Convert convert) {
  using T = std::decay_t<decltype(convert(std::declval<const Json&>()))>;
  std::vector<T> out;
  out.reserve(expectArray(array).size());
  for (const auto& element : array) out.push_back(convert(element));
  return out;
}

// The records of the array under `key`, converted in order: absent or null give an empty list;
// anything but an array of convertible objects throws.
template <class Record>
std::vector<Record> readRecordList(const Json& json, std::string_view key) {
  const auto found = json.find(key);
  if (found == json.end() || found->is_null()) return {};
  if (!found->is_array()) throw JsonTypeError(key, "array of objects", &*found);
  return mapJsonArray(*found, [](const Json& element) { return Record::fromJson(element); });
}

// Converts the elements of a JSON array text while it is read: each element's tree is dropped as soon
// as it is converted, so a long list never exists as a whole tree beside its bytes and its records
// (for 100,000 stock lines that tree alone would take hundreds of megabytes). One failing element
// fails the whole list; text that is not a JSON array throws JsonTypeError, as expectArray would.
template <class Convert>
auto mapJsonArrayText(const QByteArray& utf8, Convert convert) {
  using T = std::decay_t<decltype(convert(std::declval<const Json&>()))>;
  QList<T> out;
  bool topIsArray = false;
  Json rest;
  try {
    rest = Json::parse(utf8.constBegin(), utf8.constEnd(), [&](int depth, Json::parse_event_t event, Json& parsed) {
      if (depth == 0 && event == Json::parse_event_t::array_start) topIsArray = true;
      const bool elementDone = event == Json::parse_event_t::object_end || event == Json::parse_event_t::array_end ||
                               event == Json::parse_event_t::value;
      if (depth != 1 || !topIsArray || !elementDone) return true;
      out.push_back(convert(parsed));
      return false;  // converted: not kept in the tree
    });
  } catch (const Json::parse_error&) {
    expectArray(Json(""));  // not JSON: a text, as the API client hands such a body on
  }
  expectArray(rest);
  return out;
}

// Parses JSON text; malformed text throws nlohmann::json::parse_error.
Json parseJson(const QString& text);
Json parseJson(const QByteArray& utf8);

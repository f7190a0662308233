#pragma once
// Strict readers over simdjson On-Demand values, for the long list answers (100,000 stock lines): the
// same rules and the same JsonTypeError as json_read.h, without building a tree. A record's conversion
// walks its object once, in document order, and picks the keys it knows (forEachField); keys it does
// not know are skipped unread. Only sources converting long answers include this header.

#include "configuration/src/json_read.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <simdjson.h>

#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace simd_json {

using Value = simdjson::ondemand::value;

// Throws simdjson's own error (malformed text) unless `error` is SUCCESS.
inline void check(simdjson::error_code error) {
  if (error != simdjson::SUCCESS) throw simdjson::simdjson_error(error);
}

bool isNull(Value& value);

// Optional readers: none for null; a value of another kind throws JsonTypeError naming `key`.
std::optional<qint64> readInt(Value& value, std::string_view key);     // integer literals only
std::optional<double> readNumber(Value& value, std::string_view key);  // literals with a fraction or exponent only
std::optional<QString> readText(Value& value, std::string_view key);
std::optional<bool> readBool(Value& value, std::string_view key);
// Null gives an empty list; every element must be a text.
QStringList readTextList(Value& value, std::string_view key);
// The value as received, built directly as a (small) Json value.
Json readAny(Value& value);

// Required readers: null throws as well (a missing key is caught by `present`).
qint64 requireInt(Value& value, std::string_view key);
QString requireText(Value& value, std::string_view key);

// A nested value that must be an object when given: true for an object, false for null; anything else
// throws JsonTypeError(key, "object").
bool isObjectOrNull(Value& value, std::string_view key);
// The elements of a nested array: none for null; anything else throws JsonTypeError(key, expected).
std::optional<simdjson::ondemand::array> arrayOrNull(Value& value, std::string_view key, std::string_view expected);

// The value a required key was read into; a key never met throws "missing".
template <class T>
T present(const std::optional<T>& read, std::string_view key, std::string_view expected) {
  if (!read) throw JsonTypeError(key, expected, nullptr);
  return *read;
}

// The object's fields in document order: visit(key, value) for each. Anything but an object throws
// JsonTypeError("", "object"), as expectObject does.
simdjson::ondemand::object expectObject(Value& value);
std::string_view fieldKey(simdjson::ondemand::field& field);

template <class Visit>
void forEachField(Value& value, Visit visit) {
  for (auto result : expectObject(value)) {
    simdjson::ondemand::field field;
    check(std::move(result).get(field));
    visit(fieldKey(field), field.value());
  }
}

// A nested record converted by convert(value): none for null, as isObjectOrNull says.
template <class Convert>
auto readRecord(Value& value, std::string_view key, Convert convert) -> std::optional<decltype(convert(value))> {
  if (!isObjectOrNull(value, key)) return std::nullopt;
  return convert(value);
}

// The records of a nested array, in order: none for null; anything but an array throws
// JsonTypeError(key, "array of objects"), an element that does not convert fails them all.
template <class Convert>
auto readRecordList(Value& value, std::string_view key, Convert convert) -> std::vector<decltype(convert(value))> {
  std::vector<decltype(convert(value))> out;
  std::optional<simdjson::ondemand::array> array = arrayOrNull(value, key, "array of objects");
  if (!array) return out;
  for (auto result : *array) {
    Value element;
    check(std::move(result).get(element));
    out.push_back(convert(element));
  }
  return out;
}

// The texts of one long answer that repeat from line to line (a brand, a pack size, a list of
// strengths), made once and shared by every line holding them: QString and QStringList are implicitly
// shared, so 100,000 lines of "GSK" cost one text instead of 100,000. Same rules and errors as the
// readers above. Keys point into the answer: one instance per conversion, never kept beyond it.
class SharedTexts {
 public:
  std::optional<QString> readText(Value& value, std::string_view key);
  QStringList readTextList(Value& value, std::string_view key);

 private:
  QString text(Value& value);

  // Keyed by the value as written in the answer; at most kMostKept of each, so an answer whose
  // texts never repeat costs no more than a bounded table.
  static constexpr std::size_t kMostKept = 4096;
  std::unordered_map<std::string_view, QString> texts_;
  std::unordered_map<std::string_view, QStringList> lists_;
  QStringList scratch_;
};

// The answer's bytes as simdjson reads them: the buffer itself when it has room for simdjson's
// padding after the text, otherwise a padded copy.
class PaddedAnswer {
 public:
  // The answer's bytes from `offset` on.
  PaddedAnswer(const QByteArray& answer, qsizetype offset);
  simdjson::padded_string_view view() const { return view_; }

 private:
  simdjson::padded_string copy_;
  simdjson::padded_string_view view_;
};

// Calls sized(number of elements), then each(element) for every element of the array answer in
// order. A JsonTypeError of `each` fails the whole answer; malformed text throws JsonTypeError("",
// "array") found "text", and any other answer names what it holds, as mapJsonArrayText does.
void readArrayElements(const QByteArray& answer, const std::function<void(std::size_t)>& sized,
                       const std::function<void(Value&)>& each);

// Converts every element of a JSON array answer in order; one failing element fails the whole list.
template <class Record, class Convert>
QList<Record> listFromArrayAnswer(const QByteArray& answer, Convert convert) {
  QList<Record> out;
  readArrayElements(
      answer, [&](std::size_t count) { out.reserve(qsizetype(count)); },
      [&](Value& element) { out.push_back(convert(element)); });
  return out;
}

}  // namespace simd_json

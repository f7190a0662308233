#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <rapidjson/writer.h>

namespace selvarinex::server {

// The output RapidJSON's Writer writes through: the end of a string.
class StringSink {
 public:
  using Ch = char;
  explicit StringSink(std::string& out) : out_(&out) {}
  void Put(char c) { out_->push_back(c); }
  void Flush() {}
  std::string& text() { return *out_; }

 private:
  std::string* out_;
};

namespace json_stream_detail {
// Holds the sink so that it exists before the Writer that points at it.
struct SinkHolder {
  explicit SinkHolder(std::string& out) : sink(out) {}
  StringSink sink;
};
}  // namespace json_stream_detail

// Writes a long answer straight into its body, value by value, instead of building a tree first.
// The bytes are the ones nlohmann's dump (with invalid UTF-8 replaced) gives for the same values, so
// a record reads the same whichever way it was written: texts escaped as nlohmann escapes them
// (\u001f in lower case, UTF-8 as is, invalid UTF-8 as U+FFFD), doubles as nlohmann prints them
// (500.0, 0.1, 1e+16, null for NaN), which RapidJSON's own string and double writers do not.
class JsonStream : private json_stream_detail::SinkHolder, private rapidjson::Writer<StringSink> {
 public:
  explicit JsonStream(std::string& out);

  void beginObject() { StartObject(); }
  void endObject() { EndObject(); }
  void beginArray() { StartArray(); }
  void endArray() { EndArray(); }

  // An object key; keys are this program's own plain ASCII names, written as they are.
  JsonStream& key(std::string_view name);

  void text(std::string_view value);
  void integer(long long value);
  void number(double value);
  void boolean(bool value);
  void null();
  // Money kept in cents, as a number with a fraction: 500.0, 12.5.
  void money(long long cents);
  // A complete JSON value written elsewhere (a sub-object repeated in every record, written once).
  void raw(std::string_view json);

  void orNull(const std::optional<std::string>& value) { value ? text(*value) : null(); }
  void orNull(const std::optional<long long>& value) { value ? integer(*value) : null(); }
  void orNull(const std::optional<double>& value) { value ? number(*value) : null(); }
  void moneyOrNull(const std::optional<long long>& cents) { cents ? money(*cents) : null(); }

  // True once exactly one whole value has been written.
  bool complete() const { return IsComplete(); }

 private:
  std::string& out() { return sink.text(); }
};

// Appends `value` as a JSON string, escaped as nlohmann escapes it. Gives false, having appended
// nothing, when the text is not valid UTF-8.
bool appendEscapedText(std::string& out, std::string_view value);

}  // namespace selvarinex::server

#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvarinex::server {

// Writes a long answer straight into its body, value by value, instead of building a tree first.
// The bytes are the ones nlohmann's dump (with invalid UTF-8 replaced) gives for the same values, so
// a record reads the same whichever way it was written: texts escaped as nlohmann escapes them
// (\u001f in lower case, UTF-8 as is, invalid UTF-8 as U+FFFD), doubles as nlohmann prints them
// (500.0, 0.1, 1e+16, null for NaN).
//
// Each value is written in place with the comma before it, into room grown ahead in large steps;
// the structure is kept as one "has a value already" mark per open array or object. The body holds
// exactly the bytes written whenever the outermost value is complete (and once the stream is gone).
class JsonStream {
 public:
  explicit JsonStream(std::string& out) : out_(out), used_(out.size()) { started_.reserve(8); }
  ~JsonStream();
  JsonStream(const JsonStream&) = delete;
  JsonStream& operator=(const JsonStream&) = delete;

  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }

  // An object key; keys are this program's own plain ASCII names, written as they are.
  JsonStream& key(std::string_view name) {
    char* place = room(name.size() + 4);
    if (started_.back()) *place++ = ',';
    started_.back() = true;
    *place++ = '"';
    place = std::copy(name.begin(), name.end(), place);
    *place++ = '"';
    *place++ = ':';
    afterKey_ = true;
    advance(place);
    return *this;
  }

  void text(std::string_view value);
  void integer(long long value);
  void number(double value);
  void boolean(bool value) { literal(value ? std::string_view(",true") : std::string_view(",false")); }
  void null() { literal(",null"); }
  // Money kept in cents, as a number with a fraction: 500.0, 12.5.
  void money(long long cents);
  // A complete JSON value written elsewhere (a sub-object repeated in every record, written once).
  void raw(std::string_view json) { raw(json, true); }

  void orNull(const std::optional<std::string>& value) { value ? text(*value) : null(); }
  void orNull(const std::optional<long long>& value) { value ? integer(*value) : null(); }
  void orNull(const std::optional<double>& value) { value ? number(*value) : null(); }
  void moneyOrNull(const std::optional<long long>& cents) { cents ? money(*cents) : null(); }

  // True once exactly one whole value has been written.
  bool complete() const { return started_.empty() && rootWritten_; }

 private:
  // Where `bytes` more can be written.
  char* room(std::size_t bytes) {
    return out_.size() - used_ >= bytes ? out_.data() + used_ : grow(bytes);
  }
  char* grow(std::size_t bytes);
  // Takes the bytes written up to `end`; the body is cut to them once the outermost value is whole.
  void advance(const char* end) {
    used_ = static_cast<std::size_t>(end - out_.data());
    if (started_.empty()) out_.resize(used_);
  }
  // Whether the value about to be written needs a comma before it, marking its place as taken.
  bool comma() {
    if (afterKey_) {
      afterKey_ = false;
      return false;
    }
    if (started_.empty()) {
      rootWritten_ = true;
      return false;
    }
    const bool needed = started_.back();
    started_.back() = true;
    return needed;
  }
  // `text` is the literal with a comma before it.
  void literal(std::string_view text) {
    char* place = room(text.size());
    const std::string_view written = comma() ? text : text.substr(1);
    advance(std::copy(written.begin(), written.end(), place));
  }
  void open(char bracket);
  void close(char bracket);
  void raw(std::string_view json, bool separated);

  std::string& out_;
  std::size_t used_;           // bytes of out_ written; the rest is room
  std::vector<char> started_;  // one per open array or object: whether it holds a value yet
  bool afterKey_ = false;
  bool rootWritten_ = false;
};

// Appends `value` as a JSON string, escaped as nlohmann escapes it. Gives false, having appended
// nothing, when the text is not valid UTF-8.
bool appendEscapedText(std::string& out, std::string_view value);
// The same into `place`, which has escapedTextRoom(value) bytes; gives the end of what it wrote, or
// nullptr when the text is not valid UTF-8.
char* writeEscapedText(char* place, std::string_view value);
inline std::size_t escapedTextRoom(std::string_view value) { return 6 * value.size() + 2; }

}  // namespace selvarinex::server

#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace selvarinex::server {

struct TextRule {
  std::size_t maxLength = 255;  // bytes of UTF-8
  bool allowEmpty = true;
};

// Typed reading of a JSON request object. Every mismatch is an HttpError 400 naming the key, so a
// handler never sees a wrong kind, and a request is refused before anything is changed.
class JsonFields {
 public:
  explicit JsonFields(const nlohmann::ordered_json& object);

  // Present and not null.
  bool has(std::string_view key) const;
  // Present, null included (for fields where null means "clear").
  bool present(std::string_view key) const { return object_.contains(std::string(key)); }
  // Refuses keys this request does not know, so a typo or an extra field is not silently dropped.
  void allowOnly(std::initializer_list<std::string_view> keys) const;

  std::string text(std::string_view key, TextRule rule = {}) const;
  std::optional<std::string> optionalText(std::string_view key, TextRule rule = {}) const;
  long long integer(std::string_view key) const;
  std::optional<long long> optionalInteger(std::string_view key) const;
  double number(std::string_view key) const;  // an integer or a fraction
  bool flag(std::string_view key) const;
  const nlohmann::ordered_json& value(std::string_view key) const;  // required, any kind

 private:
  const nlohmann::ordered_json* find(std::string_view key) const;
  const nlohmann::ordered_json& object_;
};

// Checks a text from anywhere in a request (query values too): length and control characters.
std::string checkedText(std::string_view what, const std::string& text, TextRule rule = {});

}  // namespace selvarinex::server

/*
 * Reads the fields of a JSON object by kind, turning each mismatch into a 400. The lookups share
 * find(), which treats null like an absent key; value() makes that an error, and the typed readers
 * check the kind before they convert. Texts pass on through checkedText, and the optional readers
 * ask has() first.
 */
#include "server/http/json_fields.h"

#include <algorithm>

#include "server/common/text.h"
#include "server/http/http_error.h"

namespace selvarinex::server {

namespace {
HttpError wrongKind(std::string_view key, std::string_view kind) {
  return HttpError::badRequest("Field '" + std::string(key) + "' must be " + std::string(kind));
}
}  // namespace

// With allowEmpty off, a text that trims to nothing is refused as well, yet an accepted text is
// returned untrimmed.
std::string checkedText(std::string_view what, const std::string& text, TextRule rule) {
  if (!rule.allowEmpty && trimmed(text).empty())
    throw HttpError::badRequest("Field '" + std::string(what) + "' cannot be empty");
  if (text.size() > rule.maxLength) throw HttpError::badRequest("Field '" + std::string(what) + "' is too long");
  if (hasControlCharacters(text))
    throw HttpError::badRequest("Field '" + std::string(what) + "' holds characters that are not allowed");
  return text;
}

// Only a reference is kept, so the object must outlive this reader; a temporary would leave it
// dangling.
JsonFields::JsonFields(const nlohmann::ordered_json& object) : object_(object) {
  if (!object_.is_object()) throw HttpError::badRequest("The request body must be a JSON object");
}

// The pointer leads into the caller's object and is valid only while that object is unchanged.
const nlohmann::ordered_json* JsonFields::find(std::string_view key) const {
  const auto found = object_.find(std::string(key));
  if (found == object_.end() || found->is_null()) return nullptr;
  return &*found;
}

bool JsonFields::has(std::string_view key) const { return find(key) != nullptr; }

// Goes over the object's own keys, so an unknown key is refused even when its value is null.
void JsonFields::allowOnly(std::initializer_list<std::string_view> keys) const {
  for (const auto& [key, value] : object_.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
      throw HttpError::badRequest("Field '" + key + "' is not expected here");
  }
}

const nlohmann::ordered_json& JsonFields::value(std::string_view key) const {
  const auto* found = find(key);
  if (!found) throw HttpError::badRequest("Field '" + std::string(key) + "' is missing");
  return *found;
}

std::string JsonFields::text(std::string_view key, TextRule rule) const {
  const auto& found = value(key);
  if (!found.is_string()) throw wrongKind(key, "a text");
  return checkedText(key, found.get<std::string>(), rule);
}

// Optional covers absent and null only: a value of the wrong kind still throws.
std::optional<std::string> JsonFields::optionalText(std::string_view key, TextRule rule) const {
  if (!has(key)) return std::nullopt;
  return text(key, rule);
}

long long JsonFields::integer(std::string_view key) const {
  const auto& found = value(key);
  // Goes by the stored kind, so 3 passes but 3.0, parsed as a floating-point number, does not.
  if (!found.is_number_integer()) throw wrongKind(key, "a whole number");
  // The limit is 2^53 - 1, up to which a double holds every whole number exactly. The parser
  // stores non-negative integers as unsigned, so 9007199254740992 is refused here, before the
  // conversion to long long.
  if (found.is_number_unsigned() && found.get<unsigned long long>() > 9'007'199'254'740'991ULL)
    throw wrongKind(key, "a smaller number");
  return found.get<long long>();
}

std::optional<long long> JsonFields::optionalInteger(std::string_view key) const {
  if (!has(key)) return std::nullopt;
  return integer(key);
}

double JsonFields::number(std::string_view key) const {
  const auto& found = value(key);
  if (!found.is_number()) throw wrongKind(key, "a number");
  return found.get<double>();
}

bool JsonFields::flag(std::string_view key) const {
  const auto& found = value(key);
  if (!found.is_boolean()) throw wrongKind(key, "true or false");
  return found.get<bool>();
}

}  // namespace selvarinex::server

/*
 * Turns a raw feedback body into a FeedbackRequest, or throws an HttpError at the first check that
 * fails. The size of the body is checked before it is parsed, and the object's shape and keys
 * before its fields are read. The fields then go through JsonFields, with stricter readers here
 * for the feedback text and the screenshot. Nothing is stored at this stage.
 */
#include "server/http/feedback_request.h"

#include <sodium.h>

#include <nlohmann/json.hpp>

#include "server/common/text.h"
#include "server/http/http_error.h"
#include "server/http/json_fields.h"

namespace selvarinex::server {

namespace {
using Json = nlohmann::ordered_json;

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "é" is the two bytes C3 A9
// and counts as 1.
std::size_t characters(const std::string& text) {
  std::size_t count = 0;
  for (const unsigned char byte : text)
    if ((byte & 0xC0) != 0x80) ++count;
  return count;
}

// A person's text: lines and tabs are theirs, any other control character is refused.
std::string feedbackText(const JsonFields& fields) {
  // JsonFields::text would measure the limit in bytes, so 5,000 two-byte letters would count as
  // 10,000; value() leaves the measuring to characters().
  const Json& value = fields.value("text");
  if (!value.is_string()) throw HttpError::badRequest("Field 'text' must be text");
  const std::string text = value.get<std::string>();
  if (trimmed(text).empty()) throw HttpError::badRequest("The feedback is empty: write what happened");
  if (const std::size_t length = characters(text); length > kMostFeedbackCharacters)
    throw HttpError::badRequest("The feedback is " + std::to_string(length) + " characters long; at most " +
                                std::to_string(kMostFeedbackCharacters) + " are taken");
  for (const unsigned char byte : text)
    if ((byte < 0x20 && byte != '\n' && byte != '\r' && byte != '\t') || byte == 0x7F)
      throw HttpError::badRequest("The feedback holds a control character");
  return text;
}

std::string decodedScreenshot(const Json& value) {
  if (!value.is_string()) throw HttpError::badRequest("Field 'screenshot' must be a base64 PNG picture or null");
  const std::string& encoded = value.get_ref<const std::string&>();
  // Checked before decoding, so an oversized picture costs no decoding.
  if (encoded.size() / 4 * 3 > kMostScreenshotBytes + 2)
    throw HttpError(413, "The screenshot is larger than " + std::to_string(kMostScreenshotBytes / (1024 * 1024)) +
                             " MB");
  // Four base64 characters give three bytes; the division drops an incomplete group and the + 3
  // makes room for it, so the buffer is never empty.
  std::string bytes(encoded.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, sodium reports success even when it stops at a foreign character, so
  // `end` must also have reached the end of the input.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), encoded.data(), encoded.size(),
                        nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != encoded.data() + encoded.size())
    throw HttpError::badRequest("Field 'screenshot' is not base64");
  bytes.resize(length);
  // The estimate before decoding cannot tell padding from data: pictures of 5,242,880 and
  // 5,242,881 bytes both give 5,242,881 there. Only the decoded length shows that the second is
  // over the limit.
  if (bytes.size() > kMostScreenshotBytes)
    throw HttpError(413, "The screenshot is larger than " + std::to_string(kMostScreenshotBytes / (1024 * 1024)) +
                             " MB");
  // compare() clamps to the bytes present, so a picture shorter than the signature, even an empty
  // one, is refused here too.
  if (bytes.compare(0, kPngSignature.size(), kPngSignature) != 0)
    throw HttpError::badRequest("The screenshot is not a PNG picture");
  return bytes;
}
}  // namespace

FeedbackRequest readFeedbackRequest(const std::string& body) {
  if (body.size() > kMostFeedbackBodyBytes) throw HttpError(413, "The feedback with its screenshot is too large");
  if (body.empty()) throw HttpError::badRequest("The request body is empty");
  // The last argument turns a syntax error into a discarded value instead of an nlohmann
  // exception, so it can be answered as a 400.
  const Json parsed = Json::parse(body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object())
    throw HttpError::badRequest("The request body is not a JSON object");
  // `fields` keeps a reference to `parsed`, which therefore has to stay alive until the last field
  // is read.
  const JsonFields fields(parsed);
  fields.allowOnly({"text", "route", "version", "screenshot"});

  FeedbackRequest request;
  request.text = feedbackText(fields);
  // The key must be there and not null, but its text may be empty; the 200 counts bytes, not
  // characters.
  request.route = fields.text("route", {200, true});
  request.version = fields.text("version", {40, true});
  if (fields.has("screenshot")) request.screenshotPng = decodedScreenshot(fields.value("screenshot"));
  return request;
}

}  // namespace selvarinex::server

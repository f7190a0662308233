#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace selvarinex::server {

// What a user sends from the application's feedback prompt: {"text", "route", "version",
// "screenshot"}, the screenshot a base64 PNG or absent/null.
struct FeedbackRequest {
  std::string text;
  std::string route;
  std::string version;
  std::optional<std::string> screenshotPng;  // decoded bytes
};

inline constexpr std::size_t kMostFeedbackCharacters = 5000;
inline constexpr std::size_t kMostScreenshotBytes = 5 * 1024 * 1024;
// The screenshot makes the body larger than the API's other JSON bodies: 5 MB in base64 and the texts.
inline constexpr std::size_t kMostFeedbackBodyBytes = 7 * 1024 * 1024 + 64 * 1024;

// Reads and checks the raw body: 400 naming the field for a missing key, a wrong kind, a text that
// is empty or over 5,000 characters, a screenshot that is not base64 or not a PNG; 413 for a body or
// a screenshot over its size.
FeedbackRequest readFeedbackRequest(const std::string& body);

}  // namespace selvarinex::server

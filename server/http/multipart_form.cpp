/*
 * Parses a complete multipart/form-data body in one forward pass. The boundary comes from the
 * Content-Type header; the loop then takes a part's head, its content and the next boundary in
 * turn until the closing one. Header values are split and unquoted by the same two helpers for the
 * request and for the parts. A malformed form throws a 400, so no partial list of parts is
 * returned.
 */
#include "server/http/multipart_form.h"

#include "server/common/text.h"
#include "server/http/http_error.h"

namespace selvarinex::server {

namespace {
constexpr std::size_t kLongestBoundary = 70;
constexpr std::size_t kMostFormParts = 16;
constexpr std::size_t kLongestPartHead = 8 * 1024;
constexpr std::string_view kLineEnd = "\r\n";

HttpError malformedForm(const std::string& why) { return HttpError::badRequest("The upload form is malformed: " + why); }

// Splits "a; b=1; c=\"x;y\"" at the semicolons outside quotes.
std::vector<std::string_view> headerParameters(std::string_view value) {
  std::vector<std::string_view> pieces;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Skips the escaped character, so the quote in \" does not end the quoted text. A backslash at
    // the very end leaves `quoted` set and is refused below.
    if (value[i] == '\\' && quoted) {
      ++i;
    } else if (value[i] == '"') {
      quoted = !quoted;
    } else if (value[i] == ';' && !quoted) {
      pieces.push_back(value.substr(start, i - start));
      start = i + 1;
    }
  }
  if (quoted) throw malformedForm("a quoted parameter is not closed");
  // The last piece is added even when empty, so there is at least one and callers may use front()
  // on an empty header.
  pieces.push_back(value.substr(start));
  return pieces;
}

// The value of `key=...` among a header's parameters, unquoted; none when absent.
std::optional<std::string> headerParameter(std::string_view value, std::string_view key) {
  const auto pieces = headerParameters(value);
  // Piece 0 is the header's main value, such as form-data, so parameters start at 1. The first
  // match wins, and `key` must be given in lower case because the names are lowered before
  // comparing.
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    const std::string piece = trimmed(pieces[i]);
    const auto equals = piece.find('=');
    if (equals == std::string::npos || asciiLower(trimmed(piece.substr(0, equals))) != key) continue;
    const std::string raw = trimmed(piece.substr(equals + 1));
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return raw;
    std::string unquoted;
    for (std::size_t j = 1; j + 1 < raw.size(); ++j) {
      // A backslash gives way to the character after it, unless that is the closing quote: "a\"b"
      // becomes a"b.
      if (raw[j] == '\\' && j + 2 < raw.size()) ++j;
      unquoted += raw[j];
    }
    return unquoted;
  }
  return std::nullopt;
}

std::string boundaryOf(std::string_view contentTypeHeader) {
  // The type is checked before the boundary, so a body of another type is told about its type and
  // not about a missing boundary.
  const std::string type = asciiLower(trimmed(headerParameters(contentTypeHeader).front()));
  if (type != "multipart/form-data")
    throw HttpError::badRequest("Send the picture as multipart/form-data, not " +
                                (type.empty() ? std::string("a body without a content type") : type.substr(0, 100)));
  const auto boundary = headerParameter(contentTypeHeader, "boundary");
  if (!boundary || boundary->empty() || boundary->size() > kLongestBoundary)
    throw malformedForm("the content type needs a boundary of 1 to " + std::to_string(kLongestBoundary) +
                        " characters");
  if (hasControlCharacters(*boundary)) throw malformedForm("the boundary holds control characters");
  return *boundary;
}

// Fills the part's name, file name and declared type from its header lines.
void readPartHead(std::string_view head, FormPart& part) {
  bool named = false;
  while (!head.empty()) {
    const auto end = head.find(kLineEnd);
    // The last line has no line end, as the head is cut before its blank line; substr then takes
    // all that remains.
    const std::string_view line = head.substr(0, end);
    head = end == std::string_view::npos ? std::string_view() : head.substr(end + kLineEnd.size());
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) throw malformedForm("a part's header line has no colon");
    const std::string headerName = asciiLower(trimmed(line.substr(0, colon)));
    const std::string_view value = line.substr(colon + 1);
    if (headerName == "content-disposition") {
      if (asciiLower(trimmed(headerParameters(value).front())) != "form-data")
        throw malformedForm("every part must be form-data");
      const auto name = headerParameter(value, "name");
      if (!name || name->empty()) throw malformedForm("a part has no name");
      part.name = *name;
      // Unlike the name, the file name may be absent and then stays unset.
      part.fileName = headerParameter(value, "filename");
      named = true;
    } else if (headerName == "content-type") {
      part.declaredType = trimmed(value);
    }
  }
  if (!named) throw malformedForm("a part has no Content-Disposition");
}
}  // namespace

std::vector<FormPart> parseMultipartForm(std::string_view contentTypeHeader, std::string_view body) {
  const std::string delimiter = "--" + boundaryOf(contentTypeHeader);
  // The line end before a boundary belongs to the boundary, not to the content. With boundary X,
  // content "ab" followed by "\r\n--X" is read as exactly "ab".
  const std::string nextDelimiter = std::string(kLineEnd) + delimiter;
  if (body.substr(0, delimiter.size()) != delimiter) throw malformedForm("it does not open with its boundary");
  // `at` always follows bytes that were matched, so it is at most body.size() and the substr calls
  // in the loop cannot throw; on a body cut short they return less and the comparison fails.
  std::size_t at = delimiter.size();
  std::vector<FormPart> parts;
  while (true) {
    // After each boundary: "--" closes the form, a line end opens the next part.
    if (body.substr(at, 2) == "--") return parts;
    if (body.substr(at, kLineEnd.size()) != kLineEnd) throw malformedForm("a boundary is not followed by a line end");
    at += kLineEnd.size();
    // Tested only once another part has opened, so a form of exactly 16 parts can still close and
    // the 17th is refused.
    if (parts.size() == kMostFormParts)
      throw malformedForm("it has more than " + std::to_string(kMostFormParts) + " parts");

    const auto headEnd = body.find("\r\n\r\n", at);
    if (headEnd == std::string_view::npos || headEnd - at > kLongestPartHead)
      throw malformedForm("a part's headers do not end within " + std::to_string(kLongestPartHead / 1024) + " KiB");
    FormPart part;
    readPartHead(body.substr(at, headEnd - at), part);
    at = headEnd + 4;

    // The search needs the line end too, so "--X" in the middle of a content line does not end the
    // part.
    const auto contentEnd = body.find(nextDelimiter, at);
    if (contentEnd == std::string_view::npos) throw malformedForm("it ends before its closing boundary");
    part.content = body.substr(at, contentEnd - at);
    parts.push_back(std::move(part));
    at = contentEnd + nextDelimiter.size();
  }
}

// Gives null when no part has the name; otherwise the pointer leads into `parts` and lasts only as
// long as that vector is unchanged. The loop goes on after a match so that a duplicate is refused.
const FormPart* formPart(const std::vector<FormPart>& parts, std::string_view name) {
  const FormPart* found = nullptr;
  for (const auto& part : parts) {
    if (part.name != name) continue;
    if (found) throw HttpError::badRequest("The upload form carries \"" + std::string(name) + "\" more than once");
    found = &part;
  }
  return found;
}

}  // namespace selvarinex::server

/*
 * Makes text fit for a log line by walking it one character at a time and escaping what could
 * break or move the line. The same routine serves callers directly and, through a formatter, each
 * message that is logged. The formatter escapes only the message and leaves the layout to spdlog's
 * own pattern formatter.
 */
#include "server/common/log_escaping.h"

#include <spdlog/pattern_formatter.h>

namespace selvarinex::server {

namespace {
// The length of the well-formed UTF-8 sequence at the start of `text` (overlong forms, surrogates
// and code points above U+10FFFF are not), or 0.
std::size_t utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The bounds test comes first, so a sequence cut off at the end of the text counts as malformed
  // instead of being read past its end.
  const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!continuation(1) || !continuation(2)) return 0;
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;  // overlong
    if (lead == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
    if (lead == 0xF0 && byte(1) < 0x90) return 0;  // overlong
    if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

// Sequences that are well formed but still break or move a line: C1 controls (U+0080..U+009F) and
// the line and paragraph separators (U+2028, U+2029).
bool breaksTheLine(std::string_view sequence) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
  if (sequence.size() == 1) return byte(0) < 0x20 || byte(0) == 0x7F;
  // U+0080 to U+009F are encoded as C2 80 to C2 9F; from C2 A0 on, the characters are kept.
  if (sequence.size() == 2) return byte(0) == 0xC2 && byte(1) <= 0x9F;
  return sequence.size() == 3 && byte(0) == 0xE2 && byte(1) == 0x80 && (byte(2) == 0xA8 || byte(2) == 0xA9);
}

void appendHexEscapes(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : bytes) {
    const auto value = static_cast<unsigned char>(c);
    out += "\\x";
    out += kHex[value >> 4];
    out += kHex[value & 0x0F];
  }
}

// The backslash is excluded because it has to be doubled, so a message holding one takes the
// escaping path.
bool plainPrintable(char c) { return c >= 0x20 && c < 0x7F && c != '\\'; }

class EscapingFormatter final : public spdlog::formatter {
 public:
  // layout_ is built from pattern_, not from the moved parameter, so pattern_ must stay declared
  // before it.
  explicit EscapingFormatter(std::string pattern)
      : pattern_(std::move(pattern)), layout_(std::make_unique<spdlog::pattern_formatter>(pattern_)) {}

  void format(const spdlog::details::log_msg& message, spdlog::memory_buf_t& destination) override {
    const std::string_view payload(message.payload.data(), message.payload.size());
    // Most lines are plain ASCII and are laid out as they are.
    bool plain = true;
    for (const char c : payload) plain = plain && plainPrintable(c);
    if (plain) return layout_->format(message, destination);
    const std::string escaped = escapedForLog(payload);
    // The message is const, so a copy carries the new payload. That payload is only a view of
    // `escaped`, which must live until the layout is done.
    spdlog::details::log_msg copy = message;
    copy.payload = spdlog::string_view_t(escaped.data(), escaped.size());
    layout_->format(copy, destination);
  }

  // The copy is rebuilt from the pattern, so clones share no layout object.
  std::unique_ptr<spdlog::formatter> clone() const override { return std::make_unique<EscapingFormatter>(pattern_); }

 private:
  std::string pattern_;
  std::unique_ptr<spdlog::pattern_formatter> layout_;
};
}  // namespace

std::string escapedForLog(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    if (plainPrintable(text.front())) {
      out += text.front();
      text.remove_prefix(1);
      continue;
    }
    if (text.front() == '\\') {
      out += "\\\\";
      text.remove_prefix(1);
      continue;
    }
    const std::size_t length = utf8SequenceLength(text);
    // A malformed sequence gives up just one byte, and the scan resumes at the next: byte E2
    // followed by "A" becomes \xe2 and then a plain A. At least one byte is taken each time, so
    // the loop ends.
    const std::string_view sequence = text.substr(0, length == 0 ? 1 : length);
    if (length == 0 || breaksTheLine(sequence))
      appendHexEscapes(out, sequence);
    else
      out += sequence;
    text.remove_prefix(sequence.size());
  }
  return out;
}

std::unique_ptr<spdlog::formatter> escapingLogFormatter(const std::string& pattern) {
  return std::make_unique<EscapingFormatter>(pattern);
}

}  // namespace selvarinex::server

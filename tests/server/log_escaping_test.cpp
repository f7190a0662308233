/*
 * Checks that logged text stays on one line and shows control or invalid bytes as \x and two hex
 * digits, first by calling the escaping directly, then through a logger whose formatter applies
 * it.
 */
#include <gtest/gtest.h>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>
#include <string>
#include <vector>

#include "server/common/log_escaping.h"

namespace selvarinex::server {
namespace {

TEST(LogEscaping, ControlCharactersAndBrokenTextBecomeVisibleEscapes) {
  struct Case {
    std::string what;
    std::string text;
    std::string logged;
  };
  // A backslash in the input is doubled, so typed text cannot pass for an escape. Some literals
  // are split before b because it is a hex digit and would be read into the escape before it.
  const std::vector<Case> cases{
      {"plain text", "GET /api/stock 200", "GET /api/stock 200"},
      {"line feed", "a\nb", "a\\x0ab"},
      {"carriage return", "a\rb", "a\\x0db"},
      {"tab", "a\tb", "a\\x09b"},
      {"NUL", std::string("a\0b", 3), "a\\x00b"},
      {"terminal code", "\x1b[2J", "\\x1b[2J"},
      {"DEL", "\x7f", "\\x7f"},
      {"a backslash cannot fake an escape", "a\\x0ab", "a\\\\x0ab"},
      {"UTF-8 text stays readable", "café Ωμέγα 药 🙂", "café Ωμέγα 药 🙂"},
      {"C1 next-line", "a\xc2\x85" "b", "a\\xc2\\x85b"},
      {"line separator", "a\xe2\x80\xa8" "b", "a\\xe2\\x80\\xa8b"},
      {"byte that is no UTF-8", "a\xff" "b", "a\\xffb"},
      {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"cut-off sequence", "\xe2\x82", "\\xe2\\x82"},
      {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(escapedForLog(c.text), c.logged) << c.what;
}

TEST(LogEscaping, TheFormatterEscapesEveryValueButKeepsTheLayout) {
  std::ostringstream out;
  spdlog::logger logger("escaping", std::make_shared<spdlog::sinks::ostream_sink_st>(out));
  logger.set_formatter(escapingLogFormatter("[%l] %v"));
  // The line feed inside the value comes out as \x0a, while the one ending each log line stays
  // real.
  logger.info("{} {} {}", "GET", "/x\nforged", 404);
  logger.warn("plain");
  EXPECT_EQ(out.str(), "[info] GET /x\\x0aforged 404\n[warning] plain\n");
}

}  // namespace
}  // namespace selvarinex::server

/*
 * Drives BarcodeScanRhythm with made-up times instead of real key events, so the pace is exact and
 * nothing waits. One test plays bursts of keys into a new detector and compares what the last
 * burst's Enter yields; the other checks the flag that key() returns, true when the key starts a
 * new run. Times must keep rising within one detector, so a single clock value is carried through
 * all bursts of a case.
 */
#include "app_ui/src/sreens/pos_ui/barcode_scan_rhythm.h"

#include <gtest/gtest.h>

namespace {

// Keys as typed: each character after `gapMs`; '\n' is Enter.
std::optional<QString> feedRhythm(BarcodeScanRhythm& rhythm, const QString& keys, qint64 gapMs, qint64& at) {
  std::optional<QString> scanned;
  for (const QChar key : keys) {
    // The clock moves before the key is delivered, so a burst's gap also separates its first key
    // from the burst before: after {"12", 150}, the burst {"5", 600} puts 600 ms between 2 and 5.
    at += gapMs;
    if (key == QLatin1Char('\n')) scanned = rhythm.enter(at);
    else rhythm.key(QStringView(&key, 1), at);
  }
  return scanned;
}

TEST(BarcodeScanRhythm, OnlyAWholeValidCodeTypedAtAScannersPaceAndEndedByEnterIsAScan) {
  struct Step {
    QString keys;
    qint64 gapMs;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::optional<QString> scanned;
  };
  const Case cases[] = {
      {"scanner", {{"5012345678900\n", 4}}, "5012345678900"},
      {"scanner, EAN-8", {{"96385074\n", 8}}, "96385074"},
      {"scanner at the slowest pace", {{"5012345678900\n", BarcodeScanRhythm::kMaxGapMs}}, "5012345678900"},
      {"person typing the code", {{"5012345678900\n", 120}}, std::nullopt},
      {"typing just too slow for a scanner", {{"5012345678900\n", BarcodeScanRhythm::kMaxGapMs + 1}}, std::nullopt},
      {"person typing, then a scan", {{"12", 150}, {"5", 600}, {"012345678900\n", 5}}, "5012345678900"},
      {"a scan, then a person adds a digit", {{"5012345678900", 5}, {"1\n", 200}}, std::nullopt},
      {"one slow key inside the code", {{"501234", 5}, {"5678900\n", 90}}, std::nullopt},
      {"a letter inside the code", {{"501234A5678900\n", 5}}, std::nullopt},
      {"too short", {{"5012345\n", 5}}, std::nullopt},
      {"wrong check digit", {{"5012345678901\n", 5}}, std::nullopt},
      {"no Enter, then a person presses it", {{"5012345678900", 5}, {"\n", 500}}, std::nullopt},
      {"Enter alone", {{"\n", 5}}, std::nullopt},
  };
  for (const Case& c : cases) {
    BarcodeScanRhythm rhythm;
    qint64 at = 1'000'000;
    std::optional<QString> scanned;
    // Each burst overwrites the result, so a case expects what its last burst yields.
    for (const Step& step : c.steps) scanned = feedRhythm(rhythm, step.keys, step.gapMs, at);
    EXPECT_EQ(scanned, c.scanned) << c.what;
  }
}

TEST(BarcodeScanRhythm, TellsWhereARunStartsAndForgetsItAfterEnter) {
  BarcodeScanRhythm rhythm;
  EXPECT_TRUE(rhythm.key(u"5", 100));
  EXPECT_FALSE(rhythm.key(u"0", 104));
  EXPECT_TRUE(rhythm.key(u"1", 400));  // after a pause: a new run
  EXPECT_FALSE(rhythm.key(u"x", 402));
  EXPECT_TRUE(rhythm.key(u"2", 404));  // after another key
  EXPECT_EQ(rhythm.enter(406), std::nullopt);
  // Only 4 ms after the 2, so it is the Enter and not a pause that makes this key start a run.
  EXPECT_TRUE(rhythm.key(u"3", 408));  // Enter ended the run
}

}  // namespace

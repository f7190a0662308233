/*
 * Collects digits typed without a long pause and, at Enter, gives them out if they form a valid
 * GTIN.
 */
#include "app_ui/src/sreens/pos_ui/barcode_scan_rhythm.h"

#include "platform/gtin.h"

bool BarcodeScanRhythm::key(QStringView text, qint64 atMs) {
  const bool digit = text.size() == 1 && text.front() >= QLatin1Char('0') && text.front() <= QLatin1Char('9');
  // After a digit at 100 ms, one at 140 still continues the run; one at 141 starts a new run.
  const bool goesOn = !digits_.isEmpty() && atMs - last_ <= kMaxGapMs;
  last_ = atMs;
  if (!digit) {
    digits_.clear();
    return false;
  }
  if (!goesOn) digits_.clear();
  digits_ += text;
  return !goesOn;
}

std::optional<QString> BarcodeScanRhythm::enter(qint64 atMs) {
  QString digits;
  digits.swap(digits_);
  if (digits.isEmpty() || atMs - last_ > kMaxGapMs) return std::nullopt;
  if (!platform::isValidGtin(digits.toStdString())) return std::nullopt;
  return digits;
}
